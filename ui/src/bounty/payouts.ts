import type { BountyPayout } from '../engine';

const byStreak = (a: BountyPayout, b: BountyPayout) => a.streak - b.streak;

/**
 * The payouts after the bounty for streak `s` is set to `w` BB. The list stays
 * ordered by streak with one entry per streak, and an amount of 0 or below takes
 * the entry out, so clearing both bounty fields leaves an empty list.
 */
export function updatePayouts(
  payouts: readonly BountyPayout[],
  s: number,
  w: number,
): BountyPayout[] {
  if (payouts.some((p) => p.streak === s)) {
    return payouts
      .map((p) => (p.streak === s ? { streak: s, perPlayer: w } : p))
      .filter((p) => p.perPlayer > 0)
      .sort(byStreak);
  }
  if (w <= 0) return [...payouts];
  return [...payouts, { streak: s, perPlayer: w }].sort(byStreak);
}
