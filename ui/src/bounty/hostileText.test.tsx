// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as engine from '../engine';
import { click, edit, labelled, leave, mountCalculator, unmountCalculator } from '../test/driver';

// The real engine, its inputs watched: whatever is typed, the state handed to
// the model holds only finite numbers, and the page shows no NaN or infinity.
vi.mock('../engine', async (importOriginal) => {
  const real = await importOriginal<typeof import('../engine')>();
  return { ...real, computeBountyResults: vi.fn(real.computeBountyResults) };
});

const stateInForce = () => {
  const [players, config] = vi.mocked(engine.computeBountyResults).mock.lastCall!;
  return { players, config };
};

function expectFiniteState() {
  const { players, config } = stateInForce();
  const numbers = [
    config.numPlayers,
    ...config.payouts.flatMap((p) => [p.streak, p.perPlayer]),
    ...Object.values(config.streakWinProbs ?? {}),
    ...players.map((p) => p.consecutiveWins),
  ];
  for (const n of numbers) expect(Number.isFinite(n)).toBe(true);
  expect(players).toHaveLength(config.numPlayers);
  expect(config.numPlayers).toBeGreaterThanOrEqual(2);
}

let root: HTMLElement;

beforeEach(() => {
  root = mountCalculator();
  click('Bounty');
  click(/^P3 /); // a holder, so the sliders are live
});

afterEach(unmountCalculator);

const hostile = ['', '-', '.', '1e400', '-5', '0x10', '12abc', '9'.repeat(40), '9'.repeat(400)];
const fields = [
  'Number of players',
  '3-in-a-row bounty (BB/player)',
  '4-in-a-row bounty (BB/player)',
];

describe('bounty fields on hostile text', () => {
  it.each(fields.flatMap((field) => hostile.map((text) => [field, text])))(
    '%s: %j',
    (field, text) => {
      edit(field, text);
      leave(field);
      expectFiniteState();
      const { config } = stateInForce();
      const inForce =
        field === 'Number of players'
          ? config.numPlayers
          : engine.bountyPayoutFor(field.startsWith('3') ? 3 : 4, config.payouts);
      expect(Number(labelled<HTMLInputElement>(field).value)).toBe(inForce);
      expect(root.textContent).not.toMatch(/NaN|inf/i);
    },
  );
});

describe('streak sliders on hostile values', () => {
  it.each(['abc', '', '-5', '0', '75', '1e400', '11.111'])('%j', (value) => {
    edit('Streak 2 (going for 3)', value);
    expectFiniteState();
    const stored = stateInForce().config.streakWinProbs?.[2];
    if (stored !== undefined) {
      expect(stored).toBeGreaterThanOrEqual(0.01);
      expect(stored).toBeLessThanOrEqual(0.5);
    }
    expect(root.textContent).not.toMatch(/NaN|inf/i);
  });
});
