#!/usr/bin/env bash
# slot-sim on Slurm, end to end: a one-node cluster of its own (its own munge key and munged,
# slurmctld and slurmd on ports of their own, everything in a temporary folder), a small run
# submitted as a job array and merged after it, the merged figures against one local run of the
# same seed. Every daemon it starts is stopped on the way out, also on failure.
#   one_node_cluster.sh SLOT_SIM WORK_DIR
# Exit 77 (skipped) when not root or when slurm-wlm / munge are not installed.
set -euo pipefail
slot_sim=$1
work=$2

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the one-node cluster runs slurmctld and slurmd as root"
  exit 77
fi
for program in munged mungekey slurmctld slurmd sbatch scontrol python3; do
  if ! command -v "$program" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$program" ]; then
    echo "skipped: $program is missing (tools/deps.sh test installs slurm-wlm and munge)"
    exit 77
  fi
done
PATH=$PATH:/usr/sbin

rm -rf "$work"
mkdir -p "$work"/{state,spool,munge,job,cache}
work=$(cd "$work" && pwd)
pids=()
stop_daemons() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
show_logs() {
  local log
  for log in "$work"/*.log "$work"/job/*.log; do
    [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
  done
}
trap 'status=$?; [ $status -eq 0 ] || show_logs; stop_daemons; exit $status' EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# munge: a key of this cluster's own and a daemon on a socket of its own.
mungekey -c -k "$work/munge/munge.key"
chmod 600 "$work/munge/munge.key"
munged --force --foreground --key-file="$work/munge/munge.key" --socket="$work/munge/socket" \
  --pid-file="$work/munge/munged.pid" --seed-file="$work/munge/seed" --log-file="$work/munged.log" 2>/dev/null &
pids+=($!)

host=$(hostname -s)
cpus=$(nproc)
ctld_port=$(free_port)
slurmd_port=$(free_port)
cat > "$work/slurm.conf" <<CONF
ClusterName=slotsimtest
SlurmctldHost=$host
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge/socket
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
NodeName=$host CPUs=$cpus State=UNKNOWN
PartitionName=slotsim Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$work/slurm.conf

# The munge socket answers before the daemons start.
for _ in $(seq 100); do [ -S "$work/munge/socket" ] && break; sleep 0.1; done
slurmctld -D -i -f "$SLURM_CONF" 2>/dev/null &
pids+=($!)
slurmd -D -f "$SLURM_CONF" 2>/dev/null &
pids+=($!)
for _ in $(seq 300); do scontrol ping 2>/dev/null | grep -q UP && break; sleep 0.1; done
scontrol ping | grep -q UP

export XDG_CACHE_HOME=$work/cache # the enumeration once, for both runs
run=(--spins 240000 --block 40000 --warmup 500 --bet 160 --no-stop-step)
"$slot_sim" slurm --shards 3 --seed 42 --dir "$work/job" --wait --json "${run[@]}" > "$work/merged.json"
"$slot_sim" --seed 42 --workers 2 --json "${run[@]}" > "$work/local.json"

python3 - "$work/merged.json" "$work/local.json" <<'PY'
import json, sys
merged, local = (json.load(open(f)) for f in sys.argv[1:3])
for r in (merged, local):
    r.pop("timing")  # how long it took, not what it found
if merged != local:
    diff = [k for k in set(merged) | set(local) if merged.get(k) != local.get(k)]
    sys.exit("the merged report differs from the local run in: " + ", ".join(sorted(diff)))
assert merged["spins"] == 240000 and merged["config"]["stop_step"] is False
print("merged report of 3 array tasks == the local run: RTP", merged["rtp"])
PY
