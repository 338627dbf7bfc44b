import { useEffect, useRef, useState } from 'preact/hooks';
import { formatShortest } from '../format/number';

interface Props {
  id: string;
  label: string;
  /** The value in force. */
  value: number;
  /** The field's rule from text to value: reading, fallback and any bounds. */
  read: (text: string) => number;
  onChange: (value: number) => void;
  /** A line below the field explaining it. */
  hint?: string;
  min?: number;
  max?: number;
  step?: number;
}

// What the user has typed, kept only while the field has focus.
interface Draft {
  text: string;
  // The browser holds text that is not a number yet ("-", "1e"): wait for more.
  incomplete: boolean;
}

const denotes = (text: string, value: number) => text.trim() !== '' && Number(text) === value;

/**
 * A labelled number field that applies every completed edit at once and otherwise
 * shows the value in force. The user's own spelling of that value ("08", "2.50")
 * stays while they type; text read as another value (7.9 for a whole number, a
 * number outside the bounds) is replaced by the value at once. An emptied field
 * shows its fallback selected, so the next key typed starts a new number.
 */
export function NumberField({ id, label, value, read, onChange, hint, min, max, step }: Props) {
  const [draft, setDraft] = useState<Draft | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const selectShown = useRef(false);
  const shown =
    draft !== null && (draft.incomplete || denotes(draft.text, value))
      ? draft.text
      : formatShortest(value);

  useEffect(() => {
    if (!selectShown.current) return;
    selectShown.current = false;
    input.current?.select();
  });

  const onInput = (event: Event) => {
    const field = event.currentTarget as HTMLInputElement;
    if (field.validity.badInput) {
      setDraft({ text: field.value, incomplete: true });
      return;
    }
    selectShown.current = field.value.trim() === '';
    setDraft({ text: field.value, incomplete: false });
    onChange(read(field.value));
  };

  return (
    <div>
      <label class="field-label" for={id}>
        {label}
      </label>
      <input
        ref={input}
        id={id}
        class="input-field"
        type="number"
        value={shown}
        min={min}
        max={max}
        step={step}
        aria-describedby={hint === undefined ? undefined : `${id}-hint`}
        onInput={onInput}
        // Leaving the field drops the draft: an unfinished number gives way to the value in force.
        onBlur={() => setDraft(null)}
      />
      {hint !== undefined && (
        <p id={`${id}-hint`} class="hint">
          {hint}
        </p>
      )}
    </div>
  );
}
