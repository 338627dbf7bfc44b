import { InputField } from './InputField';
import { memo } from './memo';
import type { FieldRule } from '../fields/rule';
import { playerCountRule } from './playerCount';

interface Props {
  id: string;
  value: number;
  onChange: (n: number) => void;
  /** How the typed text becomes a count; the shared player-count rule unless a mode has its own. */
  rule?: FieldRule<number>;
}

/** The "Number of players" field every mode's panel starts with, drawn again when its props change. */
export const PlayerCountField = memo(function PlayerCountField({
  id,
  value,
  onChange,
  rule = playerCountRule,
}: Props) {
  return (
    <InputField id={id} label="Number of players" value={value} rule={rule} onChange={onChange} />
  );
});
