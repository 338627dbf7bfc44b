import type { ComponentChildren } from 'preact';
import { memo } from '../common/memo';
import { modes, type Mode } from '../common/modes';
import { ModeSwitch } from './ModeSwitch';

interface Props {
  mode: Mode;
  onSelectMode: (mode: Mode) => void;
  /** What the page's host adds under the title (the web app's "Keep screen on"). */
  hostControls?: ComponentChildren;
}

// Drawn again only when the mode or its props change, not with every figure.
export const Header = memo(function Header({ mode, onSelectMode, hostControls }: Props) {
  const subtitle = modes.find((m) => m.mode === mode)?.subtitle;
  return (
    <header class="app-header">
      <div>
        <h1 class="app-title">Pelorin</h1>
        <p class="app-subtitle">{subtitle}</p>
        {hostControls}
      </div>
      <ModeSwitch mode={mode} onSelectMode={onSelectMode} />
    </header>
  );
});
