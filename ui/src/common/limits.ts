// Ceilings for typed entries above the fields' hinted maxima. The progressive
// model's work grows steeply with the number of players and squids; at these
// sizes its slowest configuration still recomputes and redraws within a quarter
// of a second in the page (measured in docs/benchmarks.md). Every mode holds its
// number of players at the same ceiling, so the modes agree.

/** The most players a table may seat; a larger typed number is held here. */
export const playerCeiling = 12;

/** The most squids a progressive game may hand out; a larger typed total is held here. */
export const totalSquidCeiling = 25;
