import { playerCeiling } from '../app/limits';
import { readPlayerCount } from '../format/fields';

/** The stepper arrows of "Number of players" keep to 2..10; typed counts go up to the ceiling. */
export const minTraditionalPlayers = 2;
export const maxTraditionalPlayers = 10;

/** Number of players: a whole number, 2 when unreadable or 0, held within 2 and the ceiling. */
export const readTraditionalNumPlayers = (text: string) => readPlayerCount(text, playerCeiling);
