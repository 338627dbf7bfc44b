import { describe, expect, it } from 'vitest';
import { costTone, gainTone, type ToneBounds } from './tone';

describe('gainTone and costTone', () => {
  const bounty: ToneBounds = { above: 1, below: -0.01 };
  it.each<[number, ToneBounds | undefined, string, string]>([
    [0.5, undefined, 'text-green-400', 'text-red-400'],
    [-1e-17, undefined, 'text-red-400', 'text-green-400'],
    [0, undefined, '', ''],
    [-0, undefined, '', ''],
    [1.21, bounty, 'text-green-400', 'text-red-400'],
    [1, bounty, '', ''], // not above the bound
    [0.99, bounty, '', ''],
    [-0.01, bounty, '', ''],
    [-0.0100001, bounty, 'text-red-400', 'text-green-400'],
    [-5.55e-17, bounty, '', ''],
  ])('%s within %j: gain %j, cost %j', (v, bounds, gain, cost) => {
    expect(gainTone(v, bounds)).toBe(gain);
    expect(costTone(v, bounds)).toBe(cost);
  });
});
