import { beforeEach, describe, expect, it } from 'vitest';
import {
  clearProgressiveCaches,
  createProgressivePlayers,
  maxPenaltyPool,
  progressiveFigures,
  type ProgressiveConfig,
} from './index';
import { engine } from './load';

// The model's functions one by one, as the bindings give them; the page asks
// for their figures in one call, progressiveFigures.
const {
  computeProgressiveResults,
  progressiveHeadsUpMatrix,
  expectedLosers,
  progressiveCacheSizes,
} = engine;

const base: ProgressiveConfig = {
  numPlayers: 3,
  totalSquids: 4,
  squidValue: 1,
  penaltyFormat: 'linear',
  multipliers: [1, 1, 2],
  firstHandSquids: 1,
  maxSquidsPerPlayer: Infinity,
};

const playersWith = (counts: number[]) =>
  createProgressivePlayers(counts.length).map((p) => ({ ...p, squidCount: counts[p.id] }));

// The configuration crosses the seam as a record (format as a string, the
// multipliers as an array, no cap as Infinity): a misread field shows up here
// as a wrong figure.
describe('progressive engine bindings', () => {
  beforeEach(() => clearProgressiveCaches());

  it('creates fresh named players', () => {
    expect(createProgressivePlayers(3)).toEqual([
      { id: 0, name: 'P1', squidCount: 0 },
      { id: 1, name: 'P2', squidCount: 0 },
      { id: 2, name: 'P3', squidCount: 0 },
    ]);
  });

  it('tells an unlimited cap from a cap of 2', () => {
    const counts = [2, 1, 0];
    const open = computeProgressiveResults(playersWith(counts), base);
    expect(open[0]).toMatchObject({ id: 0, name: 'P1', squidCount: 2 });
    expect(open[0].penaltyEquity).toBeCloseTo(5 / 3, 12);
    expect(expectedLosers(counts, base)).toBeCloseTo(2 / 3, 12);

    clearProgressiveCaches();
    const capped = { ...base, maxSquidsPerPlayer: 2 };
    const results = computeProgressiveResults(playersWith(counts), capped);
    expect(results.map((r) => r.penaltyEquity)).toEqual(
      [1, 1, -2].map((x) => expect.closeTo(x, 12)),
    );
    expect(results.map((r) => r.averageAnte)).toEqual([0, 2, 4].map((x) => expect.closeTo(x, 12)));
    const matrix = progressiveHeadsUpMatrix(counts, capped);
    expect(matrix[0]).toEqual([0, -1, 1].map((x) => expect.closeTo(x, 12)));
    expect(expectedLosers(counts, capped)).toBeCloseTo(0.5, 12);
  });

  it('applies the multipliers to the whole holding', () => {
    const config: ProgressiveConfig = { ...base, numPlayers: 4, penaltyFormat: 'multiplier' };
    const results = computeProgressiveResults(playersWith([2, 0, 0, 0]), config);
    expect(results.map((r) => r.penaltyEquity)).toEqual(
      [7.5, -2.5, -2.5, -2.5].map((x) => expect.closeTo(x, 12)),
    );
    expect(maxPenaltyPool(config)).toBe(8);
    expect(maxPenaltyPool({ ...config, penaltyFormat: 'linear' })).toBe(4);
  });

  it('keeps the rounding that shows as -0.0000 on a fresh 3-player, 3-squid table', () => {
    const config = { ...base, totalSquids: 3 };
    for (const row of computeProgressiveResults(createProgressivePlayers(3), config))
      expect(row.penaltyEquity).toBe(-1.1102230246251565e-16);
  });

  it('fills the memo tables until they are emptied', () => {
    const config: ProgressiveConfig = { ...base, numPlayers: 8, totalSquids: 10, squidValue: 6 };
    const counts = new Array<number>(8).fill(0);
    expect(progressiveCacheSizes()).toEqual({ states: 0 });
    const ante = computeProgressiveResults(createProgressivePlayers(8), config)[0].averageAnte;
    expect(ante).toBeCloseTo(32.98646, 5);
    expect(progressiveHeadsUpMatrix(counts, config)[1][0]).toBe(ante);
    expect(expectedLosers(counts, config)).toBeCloseTo(8 * (7 / 8) ** 10, 12);
    expect(progressiveCacheSizes()).toEqual({ states: 96 });
    clearProgressiveCaches();
    expect(progressiveCacheSizes()).toEqual({ states: 0 });
  });

  it('gives in one call the very numbers of the three calls, signs of zero included', () => {
    const config: ProgressiveConfig = { ...base, numPlayers: 5, totalSquids: 7, squidValue: 0.1 };
    // A fresh table, states reached by squids given with the memo kept, a
    // table more than full, and one whose values are all zeros.
    const games: [ProgressiveConfig, number[]][] = [
      [config, [0, 0, 0, 0, 0]],
      [config, [1, 0, 2, 0, 0]],
      [config, [1, 0, 2, 3, 0]],
      [{ ...config, totalSquids: 3 }, [2, 0, 2, 0, 0]],
      [{ ...config, squidValue: 0 }, [0, 1, 0, 0, 0]],
    ];
    const one = games.map(([c, counts]) => progressiveFigures(counts, c));
    clearProgressiveCaches();
    games.forEach(([c, counts], g) => {
      const results = computeProgressiveResults(playersWith(counts), c);
      const matrix = progressiveHeadsUpMatrix(counts, c);
      const same = (a: number, b: number) => expect(Object.is(a, b), `${a} and ${b}`).toBe(true);
      results.forEach((r, i) => {
        same(one[g].penaltyEquity[i], r.penaltyEquity);
        same(one[g].averageAnte[i], r.averageAnte);
        matrix[i].forEach((x, j) => same(one[g].matrix[i * counts.length + j], x));
      });
      same(one[g].expectedLosers, expectedLosers(counts, c));
    });
  });
});
