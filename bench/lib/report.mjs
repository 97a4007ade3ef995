// One figure of the benchmark table: the measure, its reference from the same run and their
// ratio against the target. Printed readably and as a RESULT line that scripts/bench gathers.
export function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

/**
 * `target` bounds the ratio; a figure whose target is an amount of its own (a share of a core)
 * gives `limit` instead, in its unit, and the ratio is shown beside it.
 */
export function report({ figure, value, reference, referenceName, unit = 'ms', target, limit }) {
  const ratio = value / reference;
  const met = limit === undefined ? ratio <= target : value <= limit;
  const digits = value < 10 ? 2 : 0;
  const goal = limit === undefined ? `target <= ${target}x` : `target <= ${limit} ${unit}`;
  console.log(
    `  ${figure}: ${value.toFixed(digits)} ${unit}; ${referenceName}: ${reference.toFixed(digits)} ${unit}; ` +
      `ratio ${ratio.toFixed(2)}x (${goal}${met ? '' : ', missed'})`,
  );
  console.log(
    `RESULT\t${JSON.stringify({ figure, value: Number(value.toFixed(3)), reference: Number(reference.toFixed(3)), referenceName, unit, ratio: Number(ratio.toFixed(2)), target, limit })}`,
  );
}
