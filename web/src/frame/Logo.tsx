/** The brand mark: a ridge over a boat on the water, three strokes on a 24 x 24 grid. */
export function Logo({ size = 22 }: { size?: number }) {
  return (
    <svg
      className="brand-logo"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.8}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      <path d="M3 11.5 7.5 6l3 3.5L14 4.5l7 7" />
      <path d="M3.5 15h17l-3 4.5h-11z" />
      <path d="M12 15V8.5l4.5 4.5H12" />
    </svg>
  );
}
