import { describe, expect, it } from 'vitest';
import {
  computeTraditionalResults,
  createTraditionalPlayers,
  expectedHandsLeft,
  traditionalHeadsUpMatrix,
} from './index';

// A broken binding (a renamed field, a missing function) fails here first.
describe('engine bindings', () => {
  it('computes the traditional game with six squid holders', () => {
    const players = createTraditionalPlayers(8).map((p) => ({ ...p, hasSquid: p.id < 6 }));
    const config = { numPlayers: 8, penaltyPerPlayer: 6 };
    const results = computeTraditionalResults(players, config);
    expect(results).toHaveLength(8);
    expect(results[0]).toEqual({
      id: 0,
      name: 'P1',
      hasSquid: true,
      loserProbability: 0,
      penaltyEquity: 6,
      averageAnte: 0,
    });
    expect(results[7].name).toBe('P8');
    expect(results[7].loserProbability).toBe(0.5);
    expect(results[7].penaltyEquity).toBe(-18);
    expect(results[7].averageAnte).toBeCloseTo(192 / 7, 12);
    const matrix = traditionalHeadsUpMatrix(players, config);
    expect(matrix[6]).toEqual([24, 24, 24, 24, 24, 24, 0, 48]);
    expect(expectedHandsLeft(8, 6)).toBe(4);
  });
});
