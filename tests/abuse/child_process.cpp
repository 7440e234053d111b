/*
 * Runs a program with its output sent to two files in its folder, polls it until it ends or its
 * time is up, then reads the files back and removes them. Files rather than pipes let a child
 * write a lot without blocking on a full pipe.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace abuse {
namespace {

std::string contentOf(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                     const std::vector<std::string>& environment, int secondsAllowed)
{
    const std::string outPath = folder + "/.out";
    const std::string errPath = folder + "/.err";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ChildResult result;
    const pid_t child = fork();
    if (child == 0) {
        // Opened before chdir, so a relative folder is taken from the caller's own place.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit skips the exit handlers and buffers copied from the parent; 125 and 126 tell a
        // failed set-up from a failed execv.
        if (out < 0 || err < 0 || chdir(folder.c_str()) != 0)
            _exit(125);
        dup2(out, 1);
        dup2(err, 2);
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        execv(program.c_str(), argv.data());
        _exit(126);
    }
    if (child < 0)
        return result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(secondsAllowed);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            // A child killed here reports SIGKILL as its signal too, so callers should look at
            // timedOut first. The second wait blocks until it is reaped.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.out = contentOf(outPath);
    result.err = contentOf(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return result;
}

} // namespace abuse
