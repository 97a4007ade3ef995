// One figure of the benchmark table: the measure, its reference from the same run and their
// ratio against the target, and the figure against its limit where one is set. Printed
// readably and as a RESULT line that scripts/bench gathers.
export function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

export function report({ figure, value, reference, referenceName, unit = 'ms', target, limit }) {
  const ratio = value / reference;
  const digits = value < 10 ? 2 : 0;
  // A target bounds the ratio; a limit, where one is set, bounds the figure itself.
  const checks = [];
  if (target !== undefined) checks.push(`target <= ${target}x${ratio <= target ? '' : ', missed'}`);
  if (limit !== undefined) checks.push(`limit ${limit} ${unit}${value <= limit ? '' : ', missed'}`);
  console.log(
    `  ${figure}: ${value.toFixed(digits)} ${unit}; ${referenceName}: ${reference.toFixed(digits)} ${unit}; ` +
      `ratio ${ratio.toFixed(2)}x${checks.length ? ` (${checks.join('; ')})` : ''}`,
  );
  console.log(
    `RESULT\t${JSON.stringify({ figure, value: Number(value.toFixed(3)), reference: Number(reference.toFixed(3)), referenceName, unit, ratio: Number(ratio.toFixed(2)), target, limit })}`,
  );
}
