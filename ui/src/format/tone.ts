// Colour classes for signed figures, decided on the unrounded value: a negative
// zero, or a value that rounds to zero, is not coloured as a gain or a loss.

/** A figure takes a colour only above `above` or below `below`; by default any sign counts. */
export interface ToneBounds {
  above: number;
  below: number;
}

const anySign: ToneBounds = { above: 0, below: 0 };

const tone = (v: number, { above, below }: ToneBounds, high: string, low: string) =>
  v > above ? high : v < below ? low : '';

/** Green above, red below: a figure where more is better for the player. */
export const gainTone = (v: number, bounds = anySign) =>
  tone(v, bounds, 'text-green-400', 'text-red-400');

/** Red above, green below: a figure where more is a cost to the player. */
export const costTone = (v: number, bounds = anySign) =>
  tone(v, bounds, 'text-red-400', 'text-green-400');
