import { describe, expect, it } from 'vitest';
import { createBountyPlayers, type BountyPayout } from '../engine';
import { bountySummaryFigures } from './summary';

const players = (holder?: [number, number]) =>
  createBountyPlayers(9).map((p) =>
    holder && p.id === holder[0] ? { ...p, consecutiveWins: holder[1] } : p,
  );

describe('bountySummaryFigures', () => {
  it.each<[BountyPayout[], [number, number] | undefined, string[]]>([
    [
      [
        { streak: 3, perPlayer: 10 },
        { streak: 4, perPlayer: 20 },
      ],
      undefined,
      ['No button', '10 BB/player', '20 BB/player'],
    ],
    [[{ streak: 3, perPlayer: 10 }], [2, 1], ['P3 (1 wins)', '10 BB/player', '0 BB/player']],
    [[{ streak: 4, perPlayer: 2.5 }], [8, 4], ['P9 (4 wins)', '0 BB/player', '2.5 BB/player']],
    [[], [0, 2], ['P1 (2 wins)', '0 BB/player', '0 BB/player']],
  ])('%j with holder %j', (payouts, holder, values) => {
    const figures = bountySummaryFigures({ numPlayers: 9, payouts }, players(holder));
    expect(figures.map((f) => f.label)).toEqual([
      'Current streak:',
      '3-in-a-row bounty:',
      '4-in-a-row bounty:',
    ]);
    expect(figures.map((f) => f.value)).toEqual(values);
  });
});
