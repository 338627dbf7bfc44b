import { describe, expect, it } from 'vitest';
import { createInitialState, type AppState } from '../app/state';
import { decodeTable } from './keptTable';
import { encodeTable } from './tableText';

/** A table as a user leaves it: another mode, squids marked, fields changed, no cap. */
function playedTable(): AppState {
  const start = createInitialState();
  return {
    ...start,
    mode: 'progressive',
    // Amounts may be typed negative.
    traditionalConfig: { ...start.traditionalConfig, penaltyPerPlayer: -1e300 },
    traditionalPlayers: start.traditionalPlayers.map((p, i) => ({ ...p, hasSquid: i % 3 === 0 })),
    progressiveConfig: {
      ...start.progressiveConfig,
      penaltyFormat: 'multiplier',
      totalSquids: 12,
      squidValue: -2.5,
      firstHandSquids: 0,
    },
    progressivePlayers: start.progressivePlayers.map((p, i) => ({ ...p, squidCount: i % 4 })),
    bountyConfig: { ...start.bountyConfig, streakWinProbs: { 3: 0.25 } },
    bountyPlayers: start.bountyPlayers.map((p, i) => ({ ...p, consecutiveWins: i % 2 })),
  };
}

describe('the table kept by the desktop shell', () => {
  it('comes back as it was handed over, with or without a cap on squids', () => {
    const played = playedTable();
    expect(decodeTable(encodeTable(played))).toEqual(played);
    const capped = {
      ...played,
      progressiveConfig: { ...played.progressiveConfig, maxSquidsPerPlayer: 2 },
    };
    expect(decodeTable(encodeTable(capped))).toEqual(capped);
    expect(decodeTable(encodeTable(createInitialState()))).toEqual(createInitialState());
  });

  // Each case spoils one part of a good table; none may be started from.
  const spoilt: [string, (t: Record<string, any>) => unknown][] = [
    ['not JSON', () => '{"mode":'],
    ['not an object', () => [1, 2]],
    ['an unknown mode', (t) => ({ ...t, mode: 'poker' })],
    ['a missing player list', (t) => ({ ...t, bountyPlayers: undefined })],
    ['an extra field', (t) => ({ ...t, extra: 1 })],
    ['a field named as an object property', (t) => ({ ...t, constructor: 1 })],
    [
      'players fewer than the count',
      (t) => ({ ...t, traditionalPlayers: t.traditionalPlayers.slice(1) }),
    ],
    [
      'a count above the ceiling',
      (t) => ({ ...t, traditionalConfig: { ...t.traditionalConfig, numPlayers: 40 } }),
    ],
    [
      'a squid flag that is text',
      (t) => ({
        ...t,
        traditionalPlayers: t.traditionalPlayers.map((p: object) => ({ ...p, hasSquid: 'yes' })),
      }),
    ],
    [
      'a fractional squid count',
      (t) => ({
        ...t,
        progressivePlayers: t.progressivePlayers.map((p: object) => ({ ...p, squidCount: 0.5 })),
      }),
    ],
    [
      'more squids than the game has',
      (t) => ({
        ...t,
        progressivePlayers: t.progressivePlayers.map((p: object) => ({ ...p, squidCount: 99 })),
      }),
    ],
    [
      'an unknown penalty format',
      (t) => ({ ...t, progressiveConfig: { ...t.progressiveConfig, penaltyFormat: 'square' } }),
    ],
    [
      'a penalty past what the field holds',
      (t) => ({ ...t, traditionalConfig: { ...t.traditionalConfig, penaltyPerPlayer: -1e301 } }),
    ],
    [
      'a multiplier of nothing',
      (t) => ({ ...t, progressiveConfig: { ...t.progressiveConfig, multipliers: [1, 0] } }),
    ],
    [
      'a win chance above one',
      (t) => ({ ...t, bountyConfig: { ...t.bountyConfig, streakWinProbs: { 3: 2 } } }),
    ],
    [
      'a cap that is text',
      (t) => ({ ...t, progressiveConfig: { ...t.progressiveConfig, maxSquidsPerPlayer: 'many' } }),
    ],
    [
      'repeated player ids',
      (t) => ({ ...t, bountyPlayers: t.bountyPlayers.map((p: object) => ({ ...p, id: 1 })) }),
    ],
  ];
  it.each(spoilt)('is refused with %s', (_, spoil) => {
    const good = JSON.parse(encodeTable(playedTable()));
    const text = spoil(good);
    expect(decodeTable(typeof text === 'string' ? text : JSON.stringify(text))).toBeNull();
  });
});
