import { describe, expect, it } from 'vitest';
import type { TraditionalPlayer } from '../engine';
import { traditionalSummaryFigures } from './summary';

const players = (holding: boolean[]): TraditionalPlayer[] =>
  holding.map((hasSquid, id) => ({ id, name: `P${id + 1}`, hasSquid }));

describe('traditionalSummaryFigures', () => {
  it.each([
    [8, 6, 0, 481 / 35, ['8', '13.7', '42 BB']],
    [8, 6, 6, 4, ['2', '4.0', '42 BB']],
    [8, 6, 8, 0, ['0', '0.0', '42 BB']],
    [9, 5, 0, 4609 / 280, ['9', '16.5', '40 BB']],
    [6, 2.5, 0, 8.7, ['6', '8.7', '13 BB']], // a pool of 12.5 rounds away from zero
    [8, 5.5, 0, 481 / 35, ['8', '13.7', '39 BB']],
    [8, 0, 3, 481 / 35, ['5', '13.7', '0 BB']],
    [8, -1.5, 0, 481 / 35, ['8', '13.7', '-11 BB']], // -10.5
  ])('%i players, %s BB, %i holders', (n, penalty, holders, handsLeft, values) => {
    const figures = traditionalSummaryFigures(
      { numPlayers: n, penaltyPerPlayer: penalty },
      players(Array.from({ length: n }, (_, i) => i < holders)),
      handsLeft,
    );
    expect(figures.map((f) => f.label)).toEqual([
      'Players without squid:',
      'Expected hands left:',
      'Total penalty pool:',
    ]);
    expect(figures.map((f) => f.value)).toEqual(values);
  });
});
