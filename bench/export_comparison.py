#!/usr/bin/env python3
"""brassleaf-export beside ledger and hledger on the same transactions, whole processes.

For each size the account of the export benchmarks is written (brassleaf_bench
--write-account=N), and the same transactions as a journal made from its CSV export; then
`brassleaf-export` (json and csv), `ledger register` and `hledger register` of the checking
account run in turns, each its own process, timed from start to end with its peak resident
memory (the kernel's high-water mark for that child alone). Medians, the ratios to each peer, and
the export's peak bytes a transaction are printed.

    export_comparison.py BENCH_PROGRAM EXPORT_PROGRAM ROUNDS [SIZE...]

The peers take minutes and gigabytes at 1,000,000: above 100,000 they run once, the export still
ROUNDS times. Needs GNU time (/usr/bin/time) for the peaks.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

CHECKING = "Assets:Checking"


def journal_from_csv(csv_path, journal_path):
    """Each exported transaction as a journal entry: the cleared mark for a reconciled one, the
    amount on the checking account and its other side on a payee's account."""
    with open(csv_path, encoding="utf-8") as rows, open(journal_path, "w", encoding="utf-8") as out:
        next(rows)  # the heading
        for line in rows:
            # The bench's descriptions hold no comma or quote: a plain split reads the cells.
            mark, date, num, description, payment, deposit, _balance = line.rstrip("\r\n").split(",")
            amount = float(deposit) - float(payment)
            other = "Income:Deposits" if amount > 0 else "Expenses:Payments"
            code = f" ({num})" if num else ""
            out.write(f"{date} {'* ' if mark else ''}{code}{description}\n"
                      f"    {CHECKING}    {amount:.2f}\n    {other}\n\n")


def fail(command, code, error):
    sys.exit(f"bench: failed ({code}): {' '.join(command)}\n{error.decode(errors='replace')}")


def timed(command):
    """Seconds from start to end of one run of `command`."""
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        fail(command, done.returncode, done.stderr)
    return seconds


def measured(command):
    """Seconds and peak resident bytes of one run of `command` under GNU time: a process's
    high-water mark counts the memory of whoever forked it, and time is small where this script
    is not. Its own fork lies inside the seconds, against the program measured."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name, *command],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        seconds = time.perf_counter() - start
        if done.returncode != 0:
            fail(command, done.returncode, done.stderr)
        return seconds, int(peak.read().split()[-1]) * 1024  # kilobytes


def run(command, peer):
    """A peer's seconds and peak from one run (they take seconds to minutes); the export's
    seconds from a bare run and its peak from a second one, since GNU time's fork is no small
    part of a few milliseconds."""
    if peer:
        return measured(command)
    return timed(command), measured(command)[1]


def main():
    bench, export, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    sizes = [int(s) for s in sys.argv[4:]] or [10_000, 100_000, 1_000_000]
    for n in sizes:
        account = subprocess.run([bench, f"--write-account={n}"], check=True, capture_output=True,
                                 text=True).stdout.strip()
        csv_path, journal = account + ".csv", account + ".journal"
        with open(csv_path, "w") as csv_out:
            subprocess.run([export, "--format", "csv", account], check=True, stdout=csv_out)
        journal_from_csv(csv_path, journal)
        os.remove(csv_path)
        programs = {
            "brassleaf-export (json)": [export, account],
            "brassleaf-export --format csv": [export, "--format", "csv", account],
            "ledger register": ["ledger", "-f", journal, "register", CHECKING],
            "hledger register": ["hledger", "-f", journal, "register", CHECKING],
        }
        peers = ("ledger register", "hledger register")
        peer_rounds = rounds if n <= 100_000 else 1
        runs = {name: [] for name in programs}
        for i in range(rounds):
            for name, command in programs.items():
                if name in peers and i >= peer_rounds:
                    continue
                runs[name].append(run(command, name in peers))
        print(f"{n:,} transactions, whole processes, the median of {rounds} run{'s' if rounds > 1 else ''}"
              f" ({peer_rounds} for the peers), load {os.getloadavg()[0]:.1f}:")
        medians = {name: (statistics.median(t for t, _ in r), statistics.median(m for _, m in r))
                   for name, r in runs.items()}
        for name, (seconds, peak) in medians.items():
            line = f"  {name:30} {seconds * 1000:10.1f} ms {peak / 2**20:9.1f} MB peak"
            if name not in peers:
                worst = max(m for _, m in runs[name])
                line += f", {worst / n:5.0f} B a transaction at most (target: at most 250)"
                line += "".join(f", {medians[p][0] / seconds:6.0f}x {p.split()[0]}" for p in peers)
            print(line)
        print(f"  target at 10,000: at least 150x faster than both")
        os.remove(account)
        os.remove(journal)


if __name__ == "__main__":
    main()
