import { numberRule, type FieldRule } from '../fields/rule';
import { clampToRange, readWholeNumber } from '../fields/reading';
import { writtenNumber } from '../fields/typing';
import { playerCeiling } from './limits';

/** The fewest players a game can have: every model divides by the number of opponents. */
export const fewestPlayers = 2;

/** The stepper arrows of every "Number of players" field keep to 2..10; typed counts go up to the ceiling. */
export const stepperMaxPlayers = 10;

/** The stepper arrows of every "Number of players" field. */
export const playerCountStepper = { min: fewestPlayers, max: stepperMaxPlayers, step: 1 };

/**
 * A number of players: a whole number, 2 when unreadable or 0; a smaller or
 * negative count forms no game and is held at 2, a larger one at the ceiling.
 */
export const readPlayerCount = (text: string) =>
  clampToRange(readWholeNumber(text, fewestPlayers), fewestPlayers, playerCeiling);

const wholeCount = numberRule(readPlayerCount, 'numeric', playerCountStepper);

/**
 * The count of a game that needs two players. A lone 1 is no game: it is the
 * first key of 10, 11 or 12, so it waits for the next key and changes nothing.
 */
export const playerCountRule: FieldRule<number> = {
  ...wholeCount,
  waiting: (text) => wholeCount.waiting(text) || writtenNumber(text) === 1,
};
