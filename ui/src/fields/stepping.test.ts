import { describe, expect, it } from 'vitest';
import { stepFrom } from './stepping';

const players = { min: 2, max: 10, step: 1 };
const penalty = { min: 0, step: 0.5 };

describe('stepFrom', () => {
  it.each<[number, 1 | -1, typeof players | typeof penalty, number]>([
    [8, 1, players, 9],
    [8, -1, players, 7],
    [10, 1, players, 10],
    [2, -1, players, 2],
    [12, -1, players, 10], // above the arrows' range: down to its top
    [12, 1, players, 12], // and never further up
    [6, 1, penalty, 6.5],
    [2.3, 1, penalty, 2.5], // off the grid: onto the next line that way
    [2.3, -1, penalty, 2],
    [0.2, -1, penalty, 0],
    [0, -1, penalty, 0],
    [-4, 1, penalty, 0], // below the lower bound: up to it
    [-4, -1, penalty, -4],
    [1e300, 1, penalty, 1e300],
  ])('%s stepped %i gives %s', (value, direction, stepper, next) => {
    expect(stepFrom(value, direction, stepper)).toBe(next);
  });
});
