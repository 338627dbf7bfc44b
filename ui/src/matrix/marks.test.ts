import { describe, expect, it } from 'vitest';
import { matrixCellClasses, playerMark, type MatrixPlayer } from './marks';

describe('playerMark', () => {
  it.each<[MatrixPlayer, string, string | null]>([
    [{ id: 0, name: 'P1', hasSquid: true }, 'P1', 'text-green-400'],
    [{ id: 1, name: 'P2', hasSquid: false }, 'P2', null],
    [{ id: 1, name: 'P2', squidCount: 3 }, 'P2 (3)', 'text-green-400'],
    [{ id: 4, name: 'P5', squidCount: 0 }, 'P5', null],
    [{ id: 9, name: 'P10', squidCount: 12 }, 'P10 (12)', 'text-green-400'],
    [{ id: 3, name: 'P4', consecutiveWins: 2 }, 'P4 (2w)', 'text-orange-400'],
    [{ id: 0, name: 'P1', consecutiveWins: 0 }, 'P1', null],
  ])('%j is labelled %s with tone %s', (player, label, tone) => {
    expect(playerMark(player)).toEqual({ label, tone });
  });
});

describe('matrixCellClasses', () => {
  it.each([
    [48 / 7, 'matrix-bg-up text-red-400'],
    [-2.41, 'matrix-bg-down text-green-400'],
    [0.01, 'matrix-bg-up'],
    [0.007, 'matrix-bg-even'],
    [-0.01, 'matrix-bg-down'],
    [-0.004, 'matrix-bg-even'],
    [0.0100001, 'matrix-bg-up text-red-400'],
    [-0.0100001, 'matrix-bg-down text-green-400'],
    [0, 'matrix-bg-even'],
    [-0, 'matrix-bg-even'],
  ])('entry %s gets %s', (v, classes) => {
    expect(matrixCellClasses(v)).toBe(classes);
  });
});
