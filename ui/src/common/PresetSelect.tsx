import { useState } from 'preact/hooks';
import type { Preset } from './preset';

interface Props<Config> {
  id: string;
  label: string;
  presets: readonly Preset<Config>[];
  /** The preset shown when the drop-down is built; afterwards the user's last choice. */
  initialName?: string;
  /** A first entry that cannot be chosen, shown when no preset has been chosen yet. */
  placeholder?: string;
  onPresetChange: (config: Config) => void;
}

/** A labelled preset drop-down. Its shown option is its own and does not follow edits. */
export function PresetSelect<Config>({
  id,
  label,
  presets,
  initialName,
  placeholder,
  onPresetChange,
}: Props<Config>) {
  const [shownName, setShownName] = useState(initialName ?? '');

  const onChange = (event: Event) => {
    const name = (event.currentTarget as HTMLSelectElement).value;
    const preset = presets.find((p) => p.name === name);
    if (!preset) return;
    setShownName(name);
    onPresetChange(preset.config);
  };

  return (
    <div>
      <label class="field-label" for={id}>
        {label}
      </label>
      <select id={id} class="input-field" value={shownName} onChange={onChange}>
        {placeholder !== undefined && (
          <option value="" disabled>
            {placeholder}
          </option>
        )}
        {presets.map((p) => (
          <option key={p.name} value={p.name}>
            {p.name}
          </option>
        ))}
      </select>
    </div>
  );
}
