import { formatShortest } from '../format/number';
import { stepFrom, type Stepper } from './stepping';
import { typedNumber, writtenNumber } from './typing';

/**
 * Everything a field needs to know about its text: how completed text is read,
 * which text is only on the way to an entry, which text is the user's own
 * writing of a value, how the value in force is written, and its stepper.
 */
export interface FieldRule<T> {
  /** The value completed text gives by the field's reading rule; null when the edit is ignored. */
  read(text: string): T | null;
  /** Only the beginning of an entry, reading as nothing yet: kept as typed, nothing applied. */
  waiting(text: string): boolean;
  /** Stops half-way ("2.", "1e", "1,"): kept as typed, applied only when it reads as a new value. */
  unfinished(text: string): boolean;
  /** Whether `text` writes `value` in the user's own way ("08", "2.50", "1, 2"). */
  spells(text: string, value: T): boolean;
  /** How the field writes the value in force. */
  format(value: T): string;
  /** The keyboard a touch screen offers for the field. */
  inputMode: 'numeric' | 'decimal' | 'text';
  /** The stepper arrows, for number fields: the value one step up or down from the text. */
  stepper?: Stepper & { from(text: string, inForce: T, direction: 1 | -1): T };
}

/** Text on its way to a number with no digit yet: "-", ".", "+". */
export const waitsForDigits = (text: string) =>
  text.trim() !== '' && typedNumber(text).kind === 'beginning';

/** A number stopped half-way: "2.", "1e", "1e-". */
export function stopsHalfWay(text: string): boolean {
  const typed = typedNumber(text);
  return typed.kind === 'number' && typed.unfinished;
}

export const spellsNumber = (text: string, value: number) => writtenNumber(text) === value;

/** A field holding one number, read from its text by `read`. */
export function numberRule(
  read: (text: string) => number,
  inputMode: 'numeric' | 'decimal',
  stepper?: Stepper,
): FieldRule<number> {
  return {
    read,
    waiting: waitsForDigits,
    unfinished: stopsHalfWay,
    spells: spellsNumber,
    format: formatShortest,
    inputMode,
    stepper: stepper && {
      ...stepper,
      from(text, inForce, direction) {
        const written = writtenNumber(text);
        const start = written !== undefined && Number.isFinite(written) ? written : inForce;
        // Through the reading rule, so a step never leaves a value the rule would not give.
        return read(formatShortest(stepFrom(start, direction, stepper)));
      },
    },
  };
}
