import { modes, type Mode } from '../common/modes';
import { ModeSwitch } from './ModeSwitch';

interface Props {
  mode: Mode;
  onSelectMode: (mode: Mode) => void;
}

export function Header({ mode, onSelectMode }: Props) {
  const subtitle = modes.find((m) => m.mode === mode)?.subtitle;
  return (
    <header class="app-header">
      <div>
        <h1 class="app-title">Pelorin</h1>
        <p class="app-subtitle">{subtitle}</p>
      </div>
      <ModeSwitch mode={mode} onSelectMode={onSelectMode} />
    </header>
  );
}
