import { clampToRange, readDecimal, readWholeNumber } from '../format/fields';

export const minTraditionalPlayers = 2;
export const maxTraditionalPlayers = 10;

// Every figure is the penalty times at most a hundred or so; beyond this size
// they would overflow to infinity, so larger penalties are held here.
const largestPenalty = 1e300;

/** Number of players: a whole number, 2 when unreadable or 0, held within the field's bounds. */
export const readTraditionalNumPlayers = (text: string) =>
  clampToRange(
    readWholeNumber(text, minTraditionalPlayers),
    minTraditionalPlayers,
    maxTraditionalPlayers,
  );

/** Penalty per player: any decimal, negative values and odd fractions included; 0 when unreadable. */
export const readTraditionalPenalty = (text: string) =>
  clampToRange(readDecimal(text, 0), -largestPenalty, largestPenalty);
