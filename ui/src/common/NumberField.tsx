import { useState } from 'preact/hooks';

interface Props {
  id: string;
  label: string;
  /** The value in force. */
  value: number;
  /** The field's rule from text to value: reading, fallback and any bounds. */
  read: (text: string) => number;
  onChange: (value: number) => void;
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
 * stays while they type; anything read as another value (an emptied field, 7.9 for
 * a whole number, a number outside the bounds) is replaced by the value at once.
 */
export function NumberField({ id, label, value, read, onChange, min, max, step }: Props) {
  const [draft, setDraft] = useState<Draft | null>(null);
  const shown =
    draft !== null && (draft.incomplete || denotes(draft.text, value)) ? draft.text : String(value);

  const onInput = (event: Event) => {
    const input = event.currentTarget as HTMLInputElement;
    if (input.validity.badInput) {
      setDraft({ text: input.value, incomplete: true });
      return;
    }
    setDraft({ text: input.value, incomplete: false });
    onChange(read(input.value));
  };

  return (
    <div>
      <label class="field-label" for={id}>
        {label}
      </label>
      <input
        id={id}
        class="input-field"
        type="number"
        value={shown}
        min={min}
        max={max}
        step={step}
        onInput={onInput}
        // Leaving the field drops the draft: an unfinished number gives way to the value in force.
        onBlur={() => setDraft(null)}
      />
    </div>
  );
}
