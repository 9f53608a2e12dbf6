#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Engine;
class OffscreenRenderer;
struct Options;

// Runs a headless script: one command a line, '#' starts a comment. Stops at the first failed
// expectation or error, reporting the line; Run returns the process exit code.
class ScriptDriver {
public:
    ScriptDriver(Engine& engine, const Options& options, std::ostream& out, std::ostream& err);
    ~ScriptDriver();
    int Run(std::istream& script);

    struct Token {
        std::string text;
        bool quoted = false;
    };
    // Splits a line into words; "quoted text" is one word with \n, \" and \\ unescaped.
    static bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error);

private:
    std::string Execute(const std::vector<Token>& words);  // "" or the failure
    std::string RunFrames(long count);
    std::string StepFrame();
    std::string ResolveOne(const std::string& path, class GameObject** found, bool wantButton);
    std::string Screenshot(const std::string& file);
    std::string StateJson();
    std::string Dump();
    std::string StoreJson();

    Engine& engine_;
    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    double frameSeconds_;
    long frameIndex_ = -1;
    size_t logMark_ = 0;
    int shotEvery_ = 0;
    std::string shotDir_;
    long shotIndex_ = 0;
    std::unique_ptr<OffscreenRenderer> offscreen_;
    std::string offscreenError_;
};
