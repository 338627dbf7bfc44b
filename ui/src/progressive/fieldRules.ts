import { playerCeiling, totalSquidCeiling } from '../common/limits';
import { playerCountStepper } from '../common/playerCount';
import {
  numberRule,
  spellsNumber,
  stopsHalfWay,
  waitsForDigits,
  type FieldRule,
} from '../fields/rule';
import { clampToRange, readDecimal, readWholeNumber } from '../fields/reading';
import { formatShortest } from '../format/number';
import { typedNumber } from '../fields/typing';

// How each progressive field's text becomes a value. A reader returning null
// means the edit is ignored and the value in force stays.

// A holder collects at most totalSquids × multiplier × squidValue from each of
// the other players, and the figures are differences of such sums. Holding both
// factors here keeps every figure finite at any size up to the ceilings.
export const largestSquidValue = 1e150;
export const largestMultiplier = 1e150;

/**
 * A count field: a whole number, its fallback when unreadable or 0. A negative
 * entry lies outside the game (no list of players, or squids that never run
 * out) and is held at the field's hinted minimum; a large one at its ceiling.
 */
function readCount(text: string, fallback: number, hintedMinimum: number, ceiling: number) {
  const n = readWholeNumber(text, fallback);
  return n < 0 ? hintedMinimum : Math.min(n, ceiling);
}

/** Number of players: 2 when unreadable; one player is a game of its own and is taken. */
export const readProgressiveNumPlayers = (text: string) => readCount(text, 2, 2, playerCeiling);

export const readTotalSquids = (text: string) => readCount(text, 1, 1, totalSquidCeiling);

// The first pot never hands out more squids than the game holds, so holding this
// at the squid ceiling changes no figure.
export const readFirstHandSquids = (text: string) => readCount(text, 1, 1, totalSquidCeiling);

/** Squid value in BB: any decimal, negative values included; 0 when unreadable. */
export const readSquidValue = (text: string) =>
  clampToRange(readDecimal(text, 0), -largestSquidValue, largestSquidValue);

/**
 * Max squids per player: "inf", "infinity" or nothing for no cap, else a whole
 * number from 1. No seat can hold more squids than the game has, so a cap is
 * held at the squid ceiling, where it already never binds.
 */
export function readMaxSquidsPerPlayer(text: string): number | null {
  const word = text.trim().toLowerCase();
  if (word === '' || word === 'inf' || word === 'infinity') return Infinity;
  const cap = readWholeNumber(word, 0);
  return cap >= 1 ? Math.min(cap, totalSquidCeiling) : null;
}

export const formatMaxSquidsPerPlayer = (cap: number) =>
  cap === Infinity ? 'inf' : formatShortest(cap);

/** Multipliers: the positive numbers among the comma-separated pieces, in order; null if none. */
export function readMultipliers(text: string): number[] | null {
  const list = text
    .split(',')
    .map((piece) => readDecimal(piece.trim(), 0))
    .filter((m) => m > 0)
    .map((m) => Math.min(m, largestMultiplier));
  return list.length > 0 ? list : null;
}

export const formatMultipliers = (list: readonly number[]) => list.map(formatShortest).join(',');

// "inf" and "infinity" in any case; the letters on the way to them wait.
const NO_CAP_WORDS = ['inf', 'infinity'];
const capWord = (text: string) => text.trim().toLowerCase();

export const maxSquidsPerPlayerRule: FieldRule<number> = {
  read: readMaxSquidsPerPlayer,
  waiting: (text) => {
    const word = capWord(text);
    const onTheWay = word !== '' && 'infinity'.startsWith(word) && !NO_CAP_WORDS.includes(word);
    return onTheWay || waitsForDigits(text);
  },
  unfinished: stopsHalfWay,
  spells: (text, cap) =>
    NO_CAP_WORDS.includes(capWord(text)) ? cap === Infinity : spellsNumber(text, cap),
  format: formatMaxSquidsPerPlayer,
  inputMode: 'text',
};

// A piece of the list that the reading drops but more keys may still make an
// entry: nothing yet, a lone sign or point, or a zero on its way to 0.5.
function isOpenPiece(piece: string): boolean {
  const typed = typedNumber(piece);
  return typed.kind === 'beginning' || (typed.kind === 'number' && typed.value === 0);
}

export const multipliersRule: FieldRule<number[]> = {
  read: readMultipliers,
  waiting: (text) => text.trim() !== '' && text.split(',').every(isOpenPiece),
  unfinished: (text) => {
    const last = text.split(',').at(-1)!;
    return isOpenPiece(last) || stopsHalfWay(last);
  },
  spells: (text, list) => {
    const written = text
      .split(',')
      .filter((piece) => !isOpenPiece(piece))
      .map((piece) => typedNumber(piece));
    return (
      written.length === list.length &&
      written.every((typed, i) => typed.kind === 'number' && typed.value === list[i])
    );
  },
  format: formatMultipliers,
  inputMode: 'text',
};

// One player is a game of its own here, so a typed 1 is taken as read.
export const numPlayersRule = numberRule(readProgressiveNumPlayers, 'numeric', playerCountStepper);
export const totalSquidsRule = numberRule(readTotalSquids, 'numeric', { min: 1, max: 20, step: 1 });
export const squidValueRule = numberRule(readSquidValue, 'decimal', { min: 0, step: 0.5 });
export const firstHandSquidsRule = numberRule(readFirstHandSquids, 'numeric', {
  min: 1,
  max: 3,
  step: 1,
});
