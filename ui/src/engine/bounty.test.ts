import { describe, expect, it } from 'vitest';
import {
  bountyHeadsUpMatrix,
  bountyPayoutFor,
  computeBountyResults,
  createBountyPlayers,
  longestPayoutStreak,
  streakWinProbability,
  type BountyConfig,
} from './index';

// The configuration crosses the seam by hand (optional map included), so a
// misread field shows up here as a wrong figure.
describe('bounty engine bindings', () => {
  it('computes P3 on a streak of 2 with and without a custom probability', () => {
    const players = createBountyPlayers(9).map((p) => ({
      ...p,
      consecutiveWins: p.id === 2 ? 2 : 0,
    }));
    expect(players[8]).toEqual({ id: 8, name: 'P9', consecutiveWins: 0 });
    const config: BountyConfig = {
      numPlayers: 9,
      payouts: [
        { streak: 3, perPlayer: 10 },
        { streak: 4, perPlayer: 20 },
      ],
    };

    const plain = computeBountyResults(players, config);
    expect(plain[2]).toMatchObject({ id: 2, name: 'P3', consecutiveWins: 2 });
    expect(plain[2].averageAnte).toBeCloseTo(880 / 9, 12);
    expect(plain[0].averageAnte).toBeCloseTo(220 / 81, 12);

    const custom = { ...config, streakWinProbs: { 2: 0.2 } };
    expect(streakWinProbability(2, custom)).toBe(0.2);
    expect(streakWinProbability(1, custom)).toBe(1 / 9);
    const results = computeBountyResults(players, custom);
    expect(results[2].penaltyEquity).toBeCloseTo(14080 / 729, 12);
    expect(results[0].averageAnte).toBeCloseTo(3520 / 729, 12);
    expect(results[0].penaltyEquity).toBeCloseTo(-1760 / 729, 12);
    const matrix = bountyHeadsUpMatrix(players, custom);
    expect(matrix).toHaveLength(9);
    expect(matrix[0][2]).toBeCloseTo(1144 / 81, 12);
    expect(matrix[0][1]).toBeCloseTo(176 / 81, 12);
    expect(matrix[2][2]).toBe(0);

    expect(longestPayoutStreak(config.payouts)).toBe(4);
    expect(longestPayoutStreak([])).toBe(3);
    expect(bountyPayoutFor(4, config.payouts)).toBe(20);
    expect(bountyPayoutFor(5, config.payouts)).toBe(0);
  });
});
