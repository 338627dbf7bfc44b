// Colour classes for signed figures, decided on the unrounded value: a negative
// zero, or a value that rounds to zero, is not coloured as a gain or a loss.

/** Green above 0, red below 0: a figure where more is better for the player. */
export const gainTone = (v: number) => (v > 0 ? 'text-green-400' : v < 0 ? 'text-red-400' : '');

/** Red above 0, green below 0: a figure where more is a cost to the player. */
export const costTone = (v: number) => gainTone(-v);
