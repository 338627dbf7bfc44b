import { NumberField } from '../common/NumberField';
import { fewestPlayers, readPlayerCount, stepperMaxPlayers } from './playerCount';

interface Props {
  id: string;
  value: number;
  onChange: (n: number) => void;
  /** How the typed text becomes a count; the shared player-count rule unless a mode has its own. */
  read?: (text: string) => number;
}

/** The "Number of players" field every mode's panel starts with. */
export function PlayerCountField({ id, value, onChange, read = readPlayerCount }: Props) {
  return (
    <NumberField
      id={id}
      label="Number of players"
      value={value}
      read={read}
      onChange={onChange}
      min={fewestPlayers}
      max={stepperMaxPlayers}
      step={1}
    />
  );
}
