// CPU time of processes to the nanosecond: the sum over their threads of the time each spent
// on a CPU (/proc/<pid>/task/<tid>/schedstat). Clock ticks (1/100 s) are too coarse for
// programs that use a few hundredths of a percent of a core, but they alone keep the time of
// threads that ended: a process whose ticks say more than its live threads' nanoseconds (by
// more than one tick of rounding) is counted by its ticks.
import fs from 'node:fs';
import { clockTicks } from './processTree.mjs';

/** A reading: per process of `pids`, its threads' nanoseconds of CPU so far and its ticks. */
export function cpuReading(pids) {
  const reading = new Map();
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const threads = new Map();
      for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
        try {
          threads.set(tid, Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]));
        } catch {
          // ended
        }
      }
      reading.set(pid, { ticks: Number(fields[11]) + Number(fields[12]), threads });
    } catch {
      // ended
    }
  }
  return reading;
}

/** Percent of one core used by the processes between two readings `seconds` apart. */
export function percentOfCore(before, after, seconds) {
  let ns = 0;
  for (const [pid, now] of after) {
    // A process started meanwhile counts from zero.
    const then = before.get(pid) ?? { ticks: 0, threads: new Map() };
    let threads = 0;
    for (const [tid, used] of now.threads) threads += used - (then.threads.get(tid) ?? 0);
    const tickNs = 1e9 / clockTicks;
    ns += Math.max(threads, (now.ticks - then.ticks - 1) * tickNs);
  }
  return (100 * ns) / 1e9 / seconds;
}
