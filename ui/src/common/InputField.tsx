import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { FieldRule } from '../fields/rule';
import { caretAfterReplacing } from './caret';
import { StepArrows } from './StepArrows';

interface Props<T> {
  id: string;
  label: string;
  /** The value in force. */
  value: T;
  /** How the field's text becomes a value, and how the value is written. */
  rule: FieldRule<T>;
  onChange: (value: T) => void;
  /** A line below the field explaining it. */
  hint?: string;
  placeholder?: string;
  class?: string;
}

// What the user has typed, kept only while the field has focus.
interface Draft {
  text: string;
  // Only the beginning of an entry: shown as typed whatever the value in force.
  waiting: boolean;
}

/**
 * The labelled field of every mode's panel. It reads every completed edit at once
 * and applies it, and keeps what the user typed, caret and all, while that text
 * is on its way to an entry or writes the value in force in the user's own way.
 * Text read as something else gives way to the value in force at once; where
 * that value is a fallback or the edit was ignored it is selected, so the next
 * key starts afresh. Leaving the field shows the value in force in its own writing.
 *
 * It is a text input even for numbers: a number input hides the typed text from
 * the page (unfinished text reads as empty, commas vanish) and lets the mouse
 * wheel change its value. The stepper arrows are the field's own.
 */
export function InputField<T>(props: Props<T>) {
  const { id, value, rule, onChange, hint } = props;
  const [draft, setDraft] = useState<Draft | null>(null);
  // Redraws the field when the typed text gives way to an unchanged value.
  const [, setRedraws] = useState(0);
  const redraw = () => setRedraws((n) => n + 1);
  const input = useRef<HTMLInputElement>(null);
  // The caret or selection to set once the text that gave way has been redrawn.
  const selection = useRef<[number, number] | null>(null);
  const shown =
    draft !== null && (draft.waiting || rule.spells(draft.text, value))
      ? draft.text
      : rule.format(value);

  useLayoutEffect(() => {
    const range = selection.current;
    selection.current = null;
    if (range !== null) input.current?.setSelectionRange(...range);
  });

  const same = (a: T, b: T) => rule.format(a) === rule.format(b);

  const giveWay = (inForce: T, typed: string, caret: number, select: boolean) => {
    const text = rule.format(inForce);
    const at = caretAfterReplacing(typed, caret, text);
    selection.current = select ? [0, text.length] : [at, at];
    setDraft(null);
    redraw();
  };

  const onInput = (event: Event) => {
    const field = event.currentTarget as HTMLInputElement;
    const text = field.value;
    const caret = field.selectionStart ?? text.length;
    if (rule.waiting(text)) {
      setDraft({ text, waiting: true });
      return;
    }
    const read = rule.read(text);
    if (read === null) {
      giveWay(value, text, caret, true);
      return;
    }
    // Text stopped half-way that reads as the value already in force changes nothing.
    if (!(rule.unfinished(text) && same(read, value))) onChange(read);
    if (rule.spells(text, read)) {
      setDraft({ text, waiting: false });
    } else {
      const fallback = rule.read('');
      giveWay(read, text, caret, fallback !== null && same(read, fallback));
    }
  };

  const stepper = rule.stepper;
  const step = (direction: 1 | -1) => {
    if (stepper === undefined) return;
    const next = stepper.from(shown, value, direction);
    // At a bound the arrow does nothing: no edit, so nothing is made anew.
    if (!same(next, value)) onChange(next);
    setDraft(null);
    redraw();
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (stepper === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
    event.preventDefault();
    step(event.key === 'ArrowUp' ? 1 : -1);
  };

  const field = (
    <input
      ref={input}
      id={id}
      class={props.class ? `input-field ${props.class}` : 'input-field'}
      type="text"
      inputMode={rule.inputMode}
      autocomplete="off"
      spellcheck={false}
      value={shown}
      placeholder={props.placeholder}
      role={stepper && 'spinbutton'}
      aria-valuenow={stepper && (value as number)}
      aria-valuemin={stepper?.min}
      aria-valuemax={stepper?.max}
      aria-describedby={hint === undefined ? undefined : `${id}-hint`}
      onInput={onInput}
      onKeyDown={onKeyDown}
      // Leaving the field drops the draft: unfinished text gives way to the value in force.
      onBlur={() => setDraft(null)}
    />
  );

  return (
    <div>
      <label class="field-label" for={id}>
        {props.label}
      </label>
      {stepper === undefined ? (
        field
      ) : (
        <div class="stepped-field">
          {field}
          <StepArrows
            onStep={(direction, byMouse) => {
              // As a native spinner, but a finger's step brings up no on-screen keyboard.
              if (byMouse) input.current?.focus();
              step(direction);
            }}
          />
        </div>
      )}
      {hint !== undefined && (
        <p id={`${id}-hint`} class="hint">
          {hint}
        </p>
      )}
    </div>
  );
}
