import { readPlayerCount } from '../format/fields';

export const minTraditionalPlayers = 2;
export const maxTraditionalPlayers = 10;

/** Number of players: a whole number, 2 when unreadable or 0, held within the field's bounds. */
export const readTraditionalNumPlayers = (text: string) =>
  readPlayerCount(text, maxTraditionalPlayers);
