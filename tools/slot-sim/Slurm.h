#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A run split into shards as a Slurm job array (one task a shard) and a merge job that starts
// when every shard has ended well (afterok). The job folder holds the two batch scripts, each
// shard's JSON and log, and the merged report (merged.json, merged.txt).
struct SlurmRun {
    int64_t spins = 0;
    int32_t shards = 1;
    uint64_t seed = 1;
    int32_t cpusPerTask = 1;          // each shard's --workers
    std::string dir;                  // the job folder, on a file system every node sees
    std::string program;              // this slot-sim, by its absolute path
    std::vector<std::string> options; // passed on to every shard as they are
    bool wait = false;                // wait for the merge and print its report
    bool json = false;
};

// Writes the scripts and submits them with sbatch; returns the exit code. With wait, prints the
// merged report (text or JSON) when the merge job has ended.
int SubmitToSlurm(const SlurmRun& run);

// A word quoted for a POSIX shell: inside single quotes, each single quote closed, escaped and
// reopened. Batch scripts are shell scripts; no option text can become a command.
std::string ShellQuoted(const std::string& word);
