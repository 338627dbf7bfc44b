// The stepper arrows of a number field (its arrow buttons, ArrowUp and ArrowDown)
// move the value the way a browser's number field does: onto the grid of steps
// counted from the lower bound, never past the bounds, and never backwards.

export interface Stepper {
  min?: number;
  max?: number;
  step: number;
}

// Steps are fractions like 0.5 that a double holds exactly; this only absorbs
// the rounding of values typed as decimals.
const ON_GRID = 1e-9;

/** The value one step up (`direction` 1) or down (−1) from `value`. */
export function stepFrom(value: number, direction: 1 | -1, { min, max, step }: Stepper): number {
  const base = min ?? 0;
  const steps = (value - base) / step;
  const nearest = Math.round(steps);
  // A value off the grid first moves to the grid line on that side of it.
  const target =
    Math.abs(steps - nearest) < ON_GRID
      ? nearest + direction
      : direction > 0
        ? Math.ceil(steps)
        : Math.floor(steps);
  let next = base + target * step;
  if (min !== undefined && next < min) next = min;
  if (max !== undefined && next > max) next = base + Math.floor((max - base) / step) * step;
  // From outside the bounds an arrow may only move towards them.
  return (direction > 0 ? next < value : next > value) ? value : next;
}
