import { modes, type Mode } from '../common/modes';

interface Props {
  mode: Mode;
  onSelectMode: (mode: Mode) => void;
}

export function ModeSwitch({ mode, onSelectMode }: Props) {
  return (
    <div class="mode-switch" role="group" aria-label="Calculator mode">
      {modes.map((m) => (
        <button
          key={m.mode}
          type="button"
          class="mode-button"
          aria-pressed={m.mode === mode}
          onClick={() => onSelectMode(m.mode)}
        >
          {m.button}
        </button>
      ))}
    </div>
  );
}
