import { describe, expect, it } from 'vitest';
import { caretAfterReplacing } from './caret';

describe('caretAfterReplacing', () => {
  it.each([
    ['1x,1,2', 2, '1,1,2', 1], // the rest after the caret survived
    ['3,5', 3, '3', 1],
    ['40', 2, '12', 2],
    ['152', 2, '12', 1],
    ['abc', 1, '2', 0], // nothing in common
    ['1e4x', 4, '10000', 5], // nothing followed: the end of the longer writing
    ['1e400', 5, '1e+300', 6],
    ['12.', 3, '12', 2],
  ])('%j with the caret at %i, replaced by %j', (typed, caret, shown, at) => {
    expect(caretAfterReplacing(typed, caret, shown)).toBe(at);
  });
});
