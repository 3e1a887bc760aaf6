/*
 * Adds two commands to the play-script runner, one that writes an integer preference and one that
 * checks it. A shared factory turns the words after the command into a step object or an error
 * text. The preferences are touched later, when the step runs, so a check sees what earlier steps
 * have written.
 */
#include "shell/shell_script.hpp"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/script.hpp"
#include "platform/services/prefs.hpp"

namespace tussle {

namespace {

using Args = std::vector<std::string>;

// Any whole number an int holds (a float cast would overflow past 2^31).
std::optional<int> intArg(const std::string& s) { return platform::parseScriptInt(s, INT_MIN, INT_MAX); }

class PrefIntStep : public platform::ScriptStep {
public:
    PrefIntStep(std::string key, int value) : key_(std::move(key)), value_(value) {}
    bool step(platform::Engine&) override {
        platform::prefs().setInt(key_, value_);
        platform::prefs().flush();
        return true;
    }

private:
    std::string key_;
    int value_;
};

class ExpectPrefStep : public platform::ScriptStep {
public:
    ExpectPrefStep(std::string key, int value) : key_(std::move(key)), value_(value) {}
    // The missing key is tested first: getInt would answer the default 0, and "expect-pref KEY 0"
    // would pass for a key that was never set. A failed check also returns true; the outcome is in
    // the failure text.
    bool step(platform::Engine&) override {
        const platform::Prefs& p = platform::prefs();
        if (!p.hasKey(key_)) {
            failure = "expect-pref: no preference " + key_;
        } else if (p.getInt(key_, 0) != value_) {
            failure =
                "expect-pref: " + key_ + " is " + std::to_string(p.getInt(key_, 0)) + ", not " + std::to_string(value_);
        }
        return true;
    }

private:
    std::string key_;
    int value_;
};

// Step must be constructible from a string and an int. The lambda keeps the bare pointer `name`,
// so it must outlive the registration, as a string literal does.
template <class Step>
platform::ScriptCommandFactory keyAndNumber(const char* name) {
    return [name](const Args& a, std::string& err) -> std::unique_ptr<platform::ScriptStep> {
        // With any count but two n stays empty, and the test of !n below ends before a[0] is read
        // from an empty list.
        const auto n = a.size() == 2 ? intArg(a[1]) : std::nullopt;
        if (!n || a[0].empty()) {
            err = std::string(name) + " needs a preference key and a whole number";
            return nullptr;
        }
        return std::make_unique<Step>(a[0], *n);
    };
}

}  // namespace

void registerShellScript() {
    platform::ScriptRunner::addCommand("pref-int", keyAndNumber<PrefIntStep>("pref-int"));
    platform::ScriptRunner::addCommand("expect-pref", keyAndNumber<ExpectPrefStep>("expect-pref"));
}

}  // namespace tussle
