import { useRef } from 'preact/hooks';

/**
 * On a phone a tile fades from its former look by a layer of that look drawn over
 * it and faded out, which the compositor does alone; a colour fade would restyle
 * and repaint the page in every frame of it. The class names the look it fades
 * from, and changes with every change of the tile's state, which starts the fade.
 */
export function useTileFade(holding: boolean): string {
  const last = useRef(holding);
  const fade = useRef('');
  if (last.current !== holding) {
    fade.current = holding ? 'tile-fades-from-idle' : 'tile-fades-from-holding';
    last.current = holding;
  }
  return fade.current;
}
