#pragma once
// Play scripts: the same text format drives `tussle --script FILE` and the
// end-to-end tests. One command per line; '#' starts a comment.
//
//   press X Y            pointer down at screen pixel (X, Y)
//   release X Y          pointer up at screen pixel (X, Y)
//   tap X Y              press now, release on the next frame
//   press-world X Y      the same at a world point (through the main camera)
//   release-world X Y
//   tap-world X Y
//   click NAME           tap the centre of the live, active object NAME (UI or world)
//   back                 the back key (Escape)
//   type TEXT            type TEXT (words joined by single spaces) into the focused text field
//   enter                the enter key
//   wait-frames N        let N frames run (a whole number, 0 to 2^31 - 1)
//   wait-seconds S       let S seconds of game time pass
//   wait-for NAME [S]    wait until an object named NAME exists (fails after S seconds, default 10)
//   screenshot FILE      write the next frame to a PNG (headless runs too)
//   quit                 stop the game
//
// Coordinates and seconds are numbers of at most a million in size.
//
// Game code adds commands of its own with ScriptRunner::addCommand.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

class Engine;
class GameObject;

// One running command. step() is called once per frame before input is
// sampled; it returns true when the command has finished.
class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    virtual bool step(Engine& engine) = 0;
    // Set by a step that cannot finish (the script fails with this text).
    std::string failure;
};

using ScriptCommandFactory =
    std::function<std::unique_ptr<ScriptStep>(const std::vector<std::string>& args, std::string& error)>;

class ScriptRunner {
public:
    ScriptRunner();
    // Parses a script; false with a message naming the line when it is malformed.
    bool load(const std::string& text, std::string& error);
    bool loadFile(const std::string& path, std::string& error);
    // The text of a script file; none, with the reason, when the path is
    // missing, a folder or unreadable.
    static std::optional<std::string> readFile(const std::string& path, std::string& error);
    // Marks the script failed before it ran (a malformed script given to a run).
    void fail(std::string why) { failure_ = std::move(why); }
    // Advances the script by one frame.
    void step(Engine& engine);
    bool finished() const { return next_ >= lines_.size() && !current_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    static void addCommand(const std::string& name, ScriptCommandFactory factory);
    // Where a named object is on screen, in pixels (UI rect centre or world position).
    static std::function<std::optional<Vec2>(GameObject*)> locate;

private:
    struct Line {
        int number;
        std::vector<std::string> args;
    };
    std::vector<Line> lines_;
    size_t next_ = 0;
    std::unique_ptr<ScriptStep> current_;
    std::string failure_;
    static std::map<std::string, ScriptCommandFactory>& commands();
};

// Script arguments are parsed strictly: the whole word, and within bounds,
// so no number from a script can overflow what it is stored in.
// A finite decimal number (sign, fraction and exponent allowed) of at most
// kScriptNumberLimit in size.
inline constexpr float kScriptNumberLimit = 1.0e6f;
std::optional<float> parseScriptNumber(const std::string& s);
// A whole decimal number (optional sign, digits only) from lo to hi.
std::optional<int> parseScriptInt(const std::string& s, int lo, int hi);
// The words "from LO to HI" for error messages about parseScriptInt bounds.
std::string scriptIntRange(int lo, int hi);

}  // namespace platform
