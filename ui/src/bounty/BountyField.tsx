import { bountyPayoutFor, type BountyPayout } from '../engine';
import { NumberField } from '../common/NumberField';
import { readAmount } from '../format/fields';

interface Props {
  streak: number;
  label: string;
  hint: string;
  payouts: readonly BountyPayout[];
  onPayoutChange: (streak: number, perPlayer: number) => void;
}

/** The bounty for one streak length: 0 while the payouts list none for it. */
export function BountyField({ streak, label, hint, payouts, onPayoutChange }: Props) {
  return (
    <NumberField
      id={`bounty-streak-${streak}`}
      label={label}
      hint={hint}
      value={bountyPayoutFor(streak, payouts)}
      read={readAmount}
      onChange={(perPlayer) => onPayoutChange(streak, perPlayer)}
      min={0}
      step={1}
    />
  );
}
