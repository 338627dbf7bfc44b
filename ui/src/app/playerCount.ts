import { clampToRange, readWholeNumber } from '../format/fields';
import { playerCeiling } from './limits';

/** The fewest players a game can have: every model divides by the number of opponents. */
export const fewestPlayers = 2;

/** The stepper arrows of every "Number of players" field keep to 2..10; typed counts go up to the ceiling. */
export const stepperMaxPlayers = 10;

/**
 * A number of players: a whole number, 2 when unreadable or 0; a smaller or
 * negative count forms no game and is held at 2, a larger one at the ceiling.
 */
export const readPlayerCount = (text: string) =>
  clampToRange(readWholeNumber(text, fewestPlayers), fewestPlayers, playerCeiling);
