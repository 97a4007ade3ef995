// One figure of the benchmark table: the measure, its reference from the same run and their
// ratio against the target. Printed readably and as a RESULT line that scripts/bench gathers.
export function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

export function report({ figure, value, reference, referenceName, unit = 'ms', target }) {
  const ratio = value / reference;
  const met = ratio <= target;
  const digits = value < 10 ? 2 : 0;
  console.log(
    `  ${figure}: ${value.toFixed(digits)} ${unit}; ${referenceName}: ${reference.toFixed(digits)} ${unit}; ` +
      `ratio ${ratio.toFixed(2)}x (target <= ${target}x${met ? '' : ', missed'})`,
  );
  console.log(
    `RESULT\t${JSON.stringify({ figure, value: Number(value.toFixed(3)), reference: Number(reference.toFixed(3)), referenceName, unit, ratio: Number(ratio.toFixed(2)), target })}`,
  );
}
