import type { BountyConfig } from '../engine';
import { formatPercent } from '../format/number';

/**
 * The win probabilities a change of the configuration set, as spoken
 * ("Streak holder win probability: Streak 2 (going for 3) 20.0%"), or null when
 * it set none.
 */
export function spokenWinProbChange(before: BountyConfig, after: BountyConfig): string | null {
  const old = before.streakWinProbs ?? {};
  const set = Object.entries(after.streakWinProbs ?? {})
    .map(([k, p]) => [Number(k), p] as const)
    .filter(([k, p]) => old[k] !== p)
    .sort(([a], [b]) => a - b);
  if (set.length === 0) return null;
  const each = set.map(([k, p]) => `Streak ${k} (going for ${k + 1}) ${formatPercent(p, 1)}`);
  return `Streak holder win probability: ${each.join(', ')}`;
}
