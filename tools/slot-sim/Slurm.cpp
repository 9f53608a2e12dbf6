/*
 * Writes two batch scripts, one for a job array of shards and one for the merge, and hands both to
 * sbatch. SubmitToSlurm puts both scripts on disk first, then submits the array, because the merge
 * job's dependency is built from the array's job id. Submit gets that id by starting sbatch
 * through Run and cutting its output down to the digits. Failures found on the way are thrown as
 * std::runtime_error.
 */
#include "Slurm.h"
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Runs a program (found on PATH) with its arguments, no shell between; its standard output.
std::string Run(const std::vector<std::string>& argv, int& status) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        // The pointers refer to the child's own copy of argv, which lasts until execvp replaces
        // the process; the list must end in a null pointer.
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::fprintf(stderr, "slot-sim: cannot run %s\n", args[0]);
        // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which would otherwise run or be written twice; 127 is the shell's code
        // for a command not found.
        _exit(127);
    }
    // The parent must drop its own write end, or read would never report the end of the output.
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t k = read(pipeFds[0], buffer, sizeof buffer);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;
        out.append(buffer, size_t(k));
    }
    close(pipeFds[0]);
    // Waiting comes after the output is drained: a child blocked on a full pipe would never end.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return out;
}

void WriteScript(const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // Flushing here brings a failed write to light before the script is submitted.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// sbatch --parsable prints "jobid" or "jobid;cluster".
std::string Submit(const std::vector<std::string>& argv) {
    int status = 0;
    std::string out = Run(argv, status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("sbatch failed (exit " + std::to_string(WEXITSTATUS(status)) + ")");
    // "123;cluster" and "123" with a newline both become "123".
    out = out.substr(0, out.find_first_of(";\n"));
    // The id goes into the merge job's dependency, so anything but digits stops the submission
    // here.
    if (out.empty() || out.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("sbatch gave no job id: '" + out + "'");
    return out;
}
} // namespace

// For example, it's becomes 'it'\''s', and an empty word becomes '', which the shell still passes
// as an argument.
std::string ShellQuoted(const std::string& word) {
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int SubmitToSlurm(const SlurmRun& run) {
    if (run.spins < 1) throw std::runtime_error("slurm wants --spins N (the same N on every shard)");
    if (run.shards < 1) throw std::runtime_error("slurm wants --shards K with K >= 1");
    // The path goes into the scripts and is used from other working directories, so it must be
    // absolute.
    const fs::path dir = fs::absolute(run.dir);
    fs::create_directories(dir);
    const std::string program = ShellQuoted(run.program), folder = ShellQuoted(dir.string());
    std::string passed;
    for (const std::string& option : run.options)
        passed += " " + ShellQuoted(option);

    std::ostringstream shard;
    // With 4 shards the array is 0-3 and task 2 runs --shard "2/4"; spins and seed are the same in
    // every task. Output goes to a .part name and is renamed only on success, because set -e stops
    // the script first on a failure. The merge's shard-*.json pattern therefore never picks up a
    // half-written result.
    shard << "#!/bin/sh\n"
          << "#SBATCH --job-name=slot-sim-shards\n"
          << "#SBATCH --array=0-" << run.shards - 1 << "\n"
          << "#SBATCH --cpus-per-task=" << run.cpusPerTask << "\n"
          << "#SBATCH --output=" << (dir / "shard-%a.log").string() << "\n"
          << "set -e\n"
          << "out=" << folder << "/shard-$SLURM_ARRAY_TASK_ID.json\n"
          << program << " --spins " << run.spins << " --seed " << run.seed << " --workers " << run.cpusPerTask
          << passed << " --shard \"$SLURM_ARRAY_TASK_ID/" << run.shards << "\" > \"$out.part\"\n"
          << "mv \"$out.part\" \"$out\"\n";
    WriteScript(dir / "shards.sh", shard.str());

    std::ostringstream merge;
    // The cd comes first because the file patterns and the merged names are relative to the job
    // folder.
    merge << "#!/bin/sh\n"
          << "#SBATCH --job-name=slot-sim-merge\n"
          << "#SBATCH --output=" << (dir / "merge.log").string() << "\n"
          << "set -e\n"
          << "cd " << folder << "\n"
          << program << " merge --json shard-*.json > merged.json.part\n"
          << "mv merged.json.part merged.json\n"
          << program << " merge shard-*.json > merged.txt\n";
    WriteScript(dir / "merge.sh", merge.str());

    const std::string shards = Submit({"sbatch", "--parsable", (dir / "shards.sh").string()});
    // If a shard fails, afterok can never be met; the second option has Slurm cancel the merge
    // instead of leaving it pending, which would also keep a --wait submission hanging.
    std::vector<std::string> mergeJob = {"sbatch", "--parsable", "--dependency=afterok:" + shards,
                                         "--kill-on-invalid-dep=yes"};
    if (run.wait) mergeJob.push_back("--wait");
    // The script path goes last, since sbatch passes words after it to the script.
    mergeJob.push_back((dir / "merge.sh").string());
    std::fprintf(stderr, "slot-sim: shards are job array %s (%d tasks), results in %s\n", shards.c_str(),
                 run.shards, dir.c_str());
    const std::string merged = Submit(mergeJob); // with --wait: returns when the merge has ended
    std::fprintf(stderr, "slot-sim: merge is job %s\n", merged.c_str());
    if (!run.wait) return 0;
    std::ifstream report(dir / (run.json ? "merged.json" : "merged.txt"));
    if (!report) throw std::runtime_error("the merge left no report in " + dir.string());
    std::cout << report.rdbuf();
    return 0;
}
