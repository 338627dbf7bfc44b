import { createInitialState, type AppState } from '../app/state';
import { playerCeiling, totalSquidCeiling } from '../common/limits';
import { fewestPlayers } from '../common/playerCount';
import { modes } from '../common/modes';
import { largestAmount } from '../format/fields';
import { largestMultiplier, largestSquidValue } from '../progressive/fields';
import { unlimited } from './tableText';

/**
 * The table the desktop shell kept, read back from its text. The shell holds the
 * text in memory only, so a page that starts again after its process died carries
 * on from the table the user had; what comes back is checked field by field against
 * the shape of the start state and the calculator's limits, and anything else is
 * refused, so a page never starts from a table it could not have made.
 */

type Shape = unknown;

const isRecord = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

/** Whether value has the shape of the example: the same keys and kinds, arrays of its first element's shape. */
function sameShape(value: unknown, example: Shape): boolean {
  if (Array.isArray(example)) {
    return Array.isArray(value) && value.every((item) => sameShape(item, example[0]));
  }
  if (isRecord(example)) {
    return (
      isRecord(value) &&
      Object.keys(value).every((key) => Object.hasOwn(example, key)) &&
      Object.entries(example).every(([key, inner]) => sameShape(value[key], inner))
    );
  }
  if (typeof example === 'number') return typeof value === 'number' && Number.isFinite(value);
  return typeof value === typeof example;
}

const whole = (n: number, low: number, high: number) =>
  Number.isInteger(n) && n >= low && n <= high;

const validCount = (n: number) => whole(n, fewestPlayers, playerCeiling);

/** An amount the fields could have put in force: they hold typed amounts within ±limit. */
const held = (n: number, limit: number) => Math.abs(n) <= limit;

const playersFit = (players: { id: number }[], count: number) =>
  players.length === count && new Set(players.map((p) => p.id)).size === count;

/** The state a kept text describes, or null when it is not a table this calculator makes. */
export function decodeTable(text: string): AppState | null {
  let value: unknown;
  try {
    value = JSON.parse(text, (key, v) =>
      key === 'maxSquidsPerPlayer' && v === unlimited ? Infinity : v,
    );
  } catch {
    return null;
  }
  const start = createInitialState();
  if (!isRecord(value)) return null;
  // Bounty's own win chances are kept only where the user set them.
  const { streakWinProbs, ...bounty } = isRecord(value.bountyConfig) ? value.bountyConfig : {};
  const { maxSquidsPerPlayer, ...progressive } = isRecord(value.progressiveConfig)
    ? value.progressiveConfig
    : {};
  const { streakWinProbs: _, ...startBounty } = start.bountyConfig;
  const { maxSquidsPerPlayer: __, ...startProgressive } = start.progressiveConfig;
  const shaped =
    sameShape(
      { ...value, bountyConfig: bounty, progressiveConfig: progressive },
      {
        ...start,
        bountyConfig: startBounty,
        progressiveConfig: startProgressive,
      },
    ) &&
    (streakWinProbs === undefined ||
      (isRecord(streakWinProbs) &&
        Object.entries(streakWinProbs).every(
          ([k, p]) => whole(Number(k), 1, 1000) && typeof p === 'number' && p >= 0 && p <= 1,
        ))) &&
    (maxSquidsPerPlayer === Infinity ||
      (typeof maxSquidsPerPlayer === 'number' && whole(maxSquidsPerPlayer, 1, totalSquidCeiling)));
  if (!shaped) return null;

  const state = value as unknown as AppState;
  const { traditionalConfig: t, progressiveConfig: p, bountyConfig: b } = state;
  const fits =
    modes.some((m) => m.mode === state.mode) &&
    validCount(t.numPlayers) &&
    playersFit(state.traditionalPlayers, t.numPlayers) &&
    held(t.penaltyPerPlayer, largestAmount) &&
    validCount(p.numPlayers) &&
    playersFit(state.progressivePlayers, p.numPlayers) &&
    whole(p.totalSquids, 1, totalSquidCeiling) &&
    whole(p.firstHandSquids, 0, totalSquidCeiling) &&
    held(p.squidValue, largestSquidValue) &&
    ['linear', 'multiplier'].includes(p.penaltyFormat) &&
    p.multipliers.length > 0 &&
    p.multipliers.every((m) => m > 0 && m <= largestMultiplier) &&
    state.progressivePlayers.every((player) => whole(player.squidCount, 0, totalSquidCeiling)) &&
    validCount(b.numPlayers) &&
    playersFit(state.bountyPlayers, b.numPlayers) &&
    b.payouts.every(
      (payout) => whole(payout.streak, 1, 1000) && held(payout.perPlayer, largestAmount),
    ) &&
    state.bountyPlayers.every((player) => whole(player.consecutiveWins, 0, 1000));
  return fits ? state : null;
}
