import { createBountyPlayers, type BountyConfig, type BountyPayout } from '../engine';
import { playerCountRule } from '../common/playerCount';
import { hasFields, heldBy, isRecord, isWhole, keptPlayers } from '../common/records';
import type { BountyState } from './actions';
import { bountyRule, bountyStreaks } from './fieldRules';
import { isSliderProbability, sliderStreaks } from './winProbs';

// No control raises a streak beyond the longest streak a bounty field pays.
const longestStreak = Math.max(...bountyStreaks);

function payoutsHeld(payouts: unknown): payouts is BountyPayout[] {
  return (
    Array.isArray(payouts) &&
    payouts.every(
      (p, i) =>
        hasFields(p, ['streak', 'perPlayer']) &&
        bountyStreaks.includes(p.streak as number) &&
        (i === 0 || (p.streak as number) > payouts[i - 1].streak) &&
        heldBy(bountyRule, p.perPlayer, 0) &&
        p.perPlayer > 0,
    )
  );
}

/** Probabilities a slider set, or the default its RESET sets, for streaks that have a slider. */
function winProbsHeld(probs: unknown, numPlayers: number): probs is Record<number, number> {
  const streaks = sliderStreaks(longestStreak).map(String);
  return (
    isRecord(probs) &&
    Object.entries(probs).every(
      ([k, p]) =>
        streaks.includes(k) &&
        typeof p === 'number' &&
        (isSliderProbability(p) || p === 1 / numPlayers),
    )
  );
}

/** The bounty records of a kept table, where its fields, sliders and tiles could have made them; else null. */
export function readBackBounty(config: unknown, players: unknown): BountyState | null {
  if (!hasFields(config, ['numPlayers', 'payouts'], ['streakWinProbs'])) return null;
  const { numPlayers, payouts, streakWinProbs } = config;
  if (!heldBy(playerCountRule, numPlayers, 0) || !payoutsHeld(payouts)) return null;
  if (streakWinProbs !== undefined && !winProbsHeld(streakWinProbs, numPlayers)) return null;
  const bountyConfig: BountyConfig = { numPlayers, payouts };
  if (streakWinProbs !== undefined) bountyConfig.streakWinProbs = streakWinProbs;
  const bountyPlayers = keptPlayers(
    players,
    createBountyPlayers(numPlayers),
    'consecutiveWins',
    (n): n is number => isWhole(n, 0, longestStreak),
  );
  // Only the holder of the bounty button is on a streak.
  if (!bountyPlayers || bountyPlayers.filter((p) => p.consecutiveWins > 0).length > 1) return null;
  return { bountyConfig, bountyPlayers };
}
