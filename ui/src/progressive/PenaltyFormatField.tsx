import type { PenaltyFormat } from '../engine';

const hints: Record<PenaltyFormat, string> = {
  linear: 'Each squid worth the same value',
  multiplier: 'Each squid position has a multiplier',
};

interface Props {
  value: PenaltyFormat;
  onChange: (format: PenaltyFormat) => void;
}

export function PenaltyFormatField({ value, onChange }: Props) {
  return (
    <div>
      <label class="field-label" for="progressive-penalty-format">
        Penalty format
      </label>
      <select
        id="progressive-penalty-format"
        class="input-field"
        value={value}
        aria-describedby="progressive-penalty-format-hint"
        onChange={(event) =>
          onChange((event.currentTarget as HTMLSelectElement).value as PenaltyFormat)
        }
      >
        <option value="linear">Linear</option>
        <option value="multiplier">Multiplier</option>
      </select>
      <p id="progressive-penalty-format-hint" class="hint">
        {hints[value]}
      </p>
    </div>
  );
}
