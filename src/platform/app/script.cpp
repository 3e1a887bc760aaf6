/*
 * Plays a text script, one command per line, as input to the engine. load() splits the lines and
 * checks each by building its step once through the shared command table; step(), called from
 * Engine::beforeInput, builds the step again when its turn comes and polls it each frame until it
 * reports done. Steps write into injectedInput(), which runFrame() merges into that frame's input
 * and then clears. A step that cannot go on sets its failure text, which ends the script.
 */
#include "platform/app/script.hpp"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/log.hpp"

namespace platform {

// Maps an object to a screen point; Application::init() sets it. When it is unset or gives
// nothing, a click falls back to the object's world position seen through the main camera.
std::function<std::optional<Vec2>(GameObject*)> ScriptRunner::locate;

std::optional<float> parseScriptNumber(const std::string& s) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
    // Decimal only: strtod would also take hexadecimal, "inf" and "nan".
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The character test lets through text that is only partly a number: in "1-2" or "1e" strtod
    // stops early, so end is not at the end of the string. "1e999" overflows to infinity and is
    // refused too.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > kScriptNumberLimit) return std::nullopt;
    return static_cast<float>(v);
}

// Reads into a long long first, so that a value beyond int is compared with the bounds instead of
// wrapping: "3000000000" parses, then fails against a hi of INT_MAX. One leading plus is allowed,
// so "+5" gives 5.
std::optional<int> parseScriptInt(const std::string& s, int lo, int hi) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes "-" but not "+"
    if (begin == end || *begin == '+') return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || p != end || v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

std::string scriptIntRange(int lo, int hi) { return "from " + std::to_string(lo) + " to " + std::to_string(hi); }

namespace {

// The point is taken on the plane z = 0. Without a main camera there is no answer, and the callers
// turn that into a script failure.
std::optional<Vec2> worldToScreen(Vec2 p) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec3 s = cam->worldToScreen(Vec3{p.x, p.y, 0});
    return Vec2{s.x, s.y};
}

// A pointer event (or press + release over two frames) at a screen or world point.
class PointerStep : public ScriptStep {
public:
    PointerStep(Vec2 p, bool world, bool press, bool release)
        : p_(p), world_(world), press_(press), release_(release) {}
    // A press sends Down and is done. A release skips that branch and sends Up. A tap sends Down
    // and returns false, then sends Up when polled in the next frame. A world point is converted
    // on each call, so the Up of a tap follows a camera that moved in between.
    bool step(Engine& e) override {
        Vec2 at = p_;
        if (world_) {
            auto s = worldToScreen(p_);
            if (!s) {
                failure = "no camera to place a world point";
                return true;
            }
            at = *s;
        }
        if (press_ && !pressed_) {
            e.injectedInput().pointer.push_back({PointerPhase::Down, 0, at.x, at.y});
            pressed_ = true;
            return !release_;
        }
        e.injectedInput().pointer.push_back({PointerPhase::Up, 0, at.x, at.y});
        return true;
    }

private:
    Vec2 p_;
    bool world_, press_, release_;
    bool pressed_ = false;
};

// Presses and releases at an object found by name, over two frames. The object is looked up only
// for the press; the release reuses the stored point, so it still works when the press moved or
// destroyed the object. A missing object fails at once, so a script has to use wait-for first when
// the object may come later.
class ClickStep : public ScriptStep {
public:
    explicit ClickStep(std::string name) : name_(std::move(name)) {}
    bool step(Engine& e) override {
        if (!pressed_) {
            GameObject* o = e.world().find(name_);
            if (!o) {
                failure = "click: no object named " + name_;
                return true;
            }
            std::optional<Vec2> at = ScriptRunner::locate ? ScriptRunner::locate(o) : std::nullopt;
            if (!at) at = worldToScreen(o->transform().position().xy());
            if (!at) {
                failure = "click: cannot place " + name_ + " on screen";
                return true;
            }
            at_ = *at;
            e.injectedInput().pointer.push_back({PointerPhase::Down, 0, at_.x, at_.y});
            pressed_ = true;
            return false;
        }
        e.injectedInput().pointer.push_back({PointerPhase::Up, 0, at_.x, at_.y});
        return true;
    }

private:
    std::string name_;
    Vec2 at_;
    bool pressed_ = false;
};

// Text typed on the keyboard (into the focused text field), then optionally enter.
class TypeStep : public ScriptStep {
public:
    TypeStep(std::string text, bool enter) : text_(std::move(text)), enter_(enter) {}
    bool step(Engine& e) override {
        // The enter command passes an empty text, which must not count as typed input.
        if (!text_.empty()) e.injectedInput().textInput.push_back(text_);
        e.injectedInput().enter = enter_;
        return true;
    }

private:
    std::string text_;
    bool enter_;
};

class BackStep : public ScriptStep {
public:
    bool step(Engine& e) override {
        e.injectedInput().backPressed = true;
        return true;
    }
};

// The test comes before the decrement: with n = 2 the calls see 2, 1 and 0, and the third reports
// done, so two frames pass. With 0 the first call is done and the next command can start in the
// same frame.
class WaitFramesStep : public ScriptStep {
public:
    explicit WaitFramesStep(int n) : left_(n) {}
    bool step(Engine&) override { return left_-- <= 0; }

private:
    int left_;
};

// Counts world time from the first poll, not from loading; a start_ below zero means not yet
// polled.
class WaitSecondsStep : public ScriptStep {
public:
    explicit WaitSecondsStep(double s) : seconds_(s) {}
    bool step(Engine& e) override {
        if (start_ < 0) start_ = e.world().time();
        return e.world().time() - start_ >= seconds_;
    }

private:
    double seconds_;
    double start_ = -1;
};

class WaitForStep : public ScriptStep {
public:
    WaitForStep(std::string name, double timeout) : name_(std::move(name)), timeout_(timeout) {}
    bool step(Engine& e) override {
        if (start_ < 0) start_ = e.world().time();
        // Looked up before the timeout test, so an object that appears in the very frame the time
        // runs out still counts.
        if (e.world().find(name_)) return true;
        if (e.world().time() - start_ > timeout_) {
            std::ostringstream seconds;
            // The stream prints a timeout of 10 as "10", where std::to_string would give
            // "10.000000".
            seconds << timeout_;
            failure = "wait-for: no object named " + name_ + " after " + seconds.str() + " s";
            return true;
        }
        return false;
    }

private:
    std::string name_;
    double timeout_;
    double start_ = -1;
};

class ScreenshotStep : public ScriptStep {
public:
    explicit ScreenshotStep(std::string file) : file_(std::move(file)) {}
    bool step(Engine& e) override {
        // The step runs before the frame is drawn: write the one drawn last.
        if (!waited_) {
            waited_ = true;
            return false;
        }
        // A failed write is only logged: failure stays empty, so the script goes on.
        if (e.saveScreenshot(file_)) logInfo("screenshot written: " + file_);
        else logError("screenshot could not be written: " + file_);
        return true;
    }

private:
    std::string file_;
    bool waited_ = false;
};

class QuitStep : public ScriptStep {
public:
    bool step(Engine& e) override {
        // Only sets a flag: the current frame runs to its end, and the loop in Application::run()
        // stops before the next one.
        e.requestQuit();
        return true;
    }
};

// Like the other factories, returns null and fills err when the arguments are wrong; load() puts
// the line number and the command name in front of that text.
std::unique_ptr<ScriptStep> pointerFactory(const std::vector<std::string>& a, std::string& err, bool world, bool press,
                                           bool release) {
    if (a.size() != 2) {
        err = "expects X Y";
        return nullptr;
    }
    auto x = parseScriptNumber(a[0]), y = parseScriptNumber(a[1]);
    if (!x || !y) {
        err = "X and Y must be numbers of at most a million in size";
        return nullptr;
    }
    return std::make_unique<PointerStep>(Vec2{*x, *y}, world, press, release);
}

}  // namespace

// One table for all runners. As a local static it is created on first use, so commands can be
// added before a runner exists.
std::map<std::string, ScriptCommandFactory>& ScriptRunner::commands() {
    static std::map<std::string, ScriptCommandFactory> m;
    return m;
}

// Adding a name that is already in the table replaces its factory.
void ScriptRunner::addCommand(const std::string& name, ScriptCommandFactory factory) {
    commands()[name] = std::move(factory);
}

ScriptRunner::ScriptRunner() {
    auto& c = commands();
    // "press" stands for the whole built-in set: once it is in the table, later runners leave the
    // table alone.
    if (c.count("press")) return;
    // Makes six commands: press, release and tap in screen points, and the same three with
    // "-world" in world points.
    for (bool world : {false, true}) {
        std::string suffix = world ? "-world" : "";
        c["press" + suffix] = [world](auto& a, auto& e) { return pointerFactory(a, e, world, true, false); };
        c["release" + suffix] = [world](auto& a, auto& e) { return pointerFactory(a, e, world, false, true); };
        c["tap" + suffix] = [world](auto& a, auto& e) { return pointerFactory(a, e, world, true, true); };
    }
    c["click"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (a.empty()) {
            e = "expects an object name";
            return nullptr;
        }
        std::string name = a[0];
        // load() splits lines at white space, so a name of several words is put together again
        // here: "click Play Button" looks for "Play Button". A run of spaces in the script ends up
        // as one.
        for (size_t i = 1; i < a.size(); ++i) name += " " + a[i];
        return std::make_unique<ClickStep>(name);
    };
    c["type"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (a.empty()) {
            e = "expects the text to type";
            return nullptr;
        }
        std::string text = a[0];
        // Joined with single spaces as for click, so wider gaps in the script are not typed.
        for (size_t i = 1; i < a.size(); ++i) text += " " + a[i];
        return std::make_unique<TypeStep>(text, false);
    };
    c["enter"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            e = "takes no arguments";
            return nullptr;
        }
        return std::make_unique<TypeStep>(std::string(), true);
    };
    c["back"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            e = "takes no arguments";
            return nullptr;
        }
        return std::make_unique<BackStep>();
    };
    c["wait-frames"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        // A wrong number of arguments and a bad number both end up as nullopt and share one
        // message.
        const auto n = a.size() == 1 ? parseScriptInt(a[0], 0, INT_MAX) : std::nullopt;
        if (!n) {
            e = "expects a whole number of frames " + scriptIntRange(0, INT_MAX);
            return nullptr;
        }
        return std::make_unique<WaitFramesStep>(*n);
    };
    c["wait-seconds"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        auto s = a.size() == 1 ? parseScriptNumber(a[0]) : std::nullopt;
        if (!s || *s < 0) {
            e = "expects seconds, from 0 to a million";
            return nullptr;
        }
        return std::make_unique<WaitSecondsStep>(*s);
    };
    c["wait-for"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (a.empty()) {
            e = "expects an object name";
            return nullptr;
        }
        double timeout = 10;
        std::vector<std::string> words = a;
        // With several words, a last word that reads as a number is the timeout: "wait-for Play
        // Button 5" waits up to 5 seconds for "Play Button". A single word is always the name, so
        // "wait-for 3" looks for an object called "3" with the default of 10 seconds.
        if (words.size() > 1) {
            if (auto t = parseScriptNumber(words.back())) {
                if (*t < 0) {
                    e = "expects a timeout from 0 to a million seconds";
                    return nullptr;
                }
                timeout = *t;
                words.pop_back();
            }
        }
        std::string name = words[0];
        for (size_t i = 1; i < words.size(); ++i) name += " " + words[i];
        return std::make_unique<WaitForStep>(name, timeout);
    };
    c["screenshot"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (a.size() != 1) {
            e = "expects a file name";
            return nullptr;
        }
        return std::make_unique<ScreenshotStep>(a[0]);
    };
    c["quit"] = [](const std::vector<std::string>& a, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            e = "takes no arguments";
            return nullptr;
        }
        return std::make_unique<QuitStep>();
    };
}

// Clears the state of an earlier script first, then stops at the first bad line. Nothing is played
// here. Commands have to be in the table before this call, or their lines are refused as unknown.
bool ScriptRunner::load(const std::string& text, std::string& error) {
    lines_.clear();
    next_ = 0;
    current_.reset();
    failure_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a message matches the script's text.
        ++number;
        auto hash = raw.find('#');
        // The cut comes before the split into words, so a # also ends the text of a type command.
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> args;
        std::string w;
        while (words >> w) args.push_back(w);
        if (args.empty()) continue;
        auto it = commands().find(args[0]);
        if (it == commands().end()) {
            error = "line " + std::to_string(number) + ": unknown command '" + args[0] + "'";
            return false;
        }
        std::string cmd = args[0];
        args.erase(args.begin());
        std::string err;
        // The step built here is thrown away; only its success matters. step() calls the factory
        // again later, so a factory should do no more than check its arguments and build.
        if (!it->second(args, err)) {
            error = "line " + std::to_string(number) + ": " + cmd + " " + err;
            return false;
        }
        // The factory wants the arguments without the command, but step() finds the factory by
        // args[0], so the name goes back in front.
        args.insert(args.begin(), cmd);
        lines_.push_back({number, std::move(args)});
    }
    return true;
}

// Kept apart from load() so that Application::init() can tell a script it cannot read from one
// that is malformed. An empty file is a valid result: an empty string, not nullopt.
std::optional<std::string> ScriptRunner::readFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        // A folder opens as a stream that reads nothing: it would run as an empty script.
        error = "cannot read script " + path + ": it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    return ss.str();
}

bool ScriptRunner::loadFile(const std::string& path, std::string& error) {
    const auto text = readFile(path, error);
    return text && load(*text, error);
}

// Advances the script by one frame. The loop starts further commands as long as each finishes
// without input, but at most 64 rounds, so a long row of zero waits continues in the next frame.
// After the last line or a failure it does nothing.
void ScriptRunner::step(Engine& engine) {
    // Commands that finish at once (waits of zero, back) let the next one start in the same frame
    // only when they produced no input; pointer events always get a frame of their own.
    for (int guard = 0; guard < 64; ++guard) {
        if (!current_) {
            if (next_ >= lines_.size() || failed()) return;
            const Line& line = lines_[next_++];
            // Skips the command name at the front; the rest is what load() gave the factory.
            std::vector<std::string> args(line.args.begin() + 1, line.args.end());
            std::string err;
            current_ = commands()[line.args[0]](args, err);
            if (!current_) {
                failure_ = "line " + std::to_string(line.number) + ": " + err;
                return;
            }
        }
        size_t before = engine.injectedInput().pointer.size();
        bool done = current_->step(engine);
        // Looked at before done, since a step that fails also returns true and would otherwise
        // pass as finished.
        if (!current_->failure.empty()) {
            failure_ = current_->failure;
            logError("script failed: " + failure_);
            current_.reset();
            return;
        }
        // Input ends the script's turn for this frame. backPressed and enter are plain flags, so
        // two back commands in one frame would merge into a single press.
        bool producedInput = engine.injectedInput().pointer.size() != before || engine.injectedInput().backPressed ||
                             !engine.injectedInput().textInput.empty() || engine.injectedInput().enter;
        // current_ stays, so the same step is polled again in the next frame with its own state
        // intact.
        if (!done) return;
        current_.reset();
        if (producedInput) return;
    }
}

}  // namespace platform
