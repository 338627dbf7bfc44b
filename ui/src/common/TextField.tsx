import { useState } from 'preact/hooks';

interface Props<T> {
  id: string;
  label: string;
  /** The value in force. */
  value: T;
  /** The field's rule from text to value; null when the edit is ignored. */
  read: (text: string) => T | null;
  /** How the value in force is written in the field. */
  format: (value: T) => string;
  onChange: (value: T) => void;
  hint?: string;
  placeholder?: string;
  class?: string;
}

/**
 * A labelled text field that applies every edit it can read at once and always
 * shows the value in force in its own writing: an ignored edit, or text read as
 * something other than what was typed, is replaced at once.
 */
export function TextField<T>(props: Props<T>) {
  const { id, hint } = props;
  // Redraws the field after an edit that left the value in force unchanged, so
  // that the typed text gives way to it.
  const [, setEdits] = useState(0);

  const onInput = (event: Event) => {
    const value = props.read((event.currentTarget as HTMLInputElement).value);
    if (value !== null) props.onChange(value);
    setEdits((n) => n + 1);
  };

  return (
    <div>
      <label class="field-label" for={id}>
        {props.label}
      </label>
      <input
        id={id}
        class={props.class ? `input-field ${props.class}` : 'input-field'}
        type="text"
        value={props.format(props.value)}
        placeholder={props.placeholder}
        aria-describedby={hint === undefined ? undefined : `${id}-hint`}
        onInput={onInput}
      />
      {hint !== undefined && (
        <p id={`${id}-hint`} class="hint">
          {hint}
        </p>
      )}
    </div>
  );
}
