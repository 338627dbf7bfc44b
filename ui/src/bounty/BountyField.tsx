import { bountyPayoutFor, type BountyPayout } from '../engine';
import { InputField } from '../common/InputField';
import { numberRule } from '../format/fieldRules';
import { readAmount } from '../format/fields';

interface Props {
  streak: number;
  label: string;
  hint: string;
  payouts: readonly BountyPayout[];
  onPayoutChange: (streak: number, perPlayer: number) => void;
}

const bountyRule = numberRule(readAmount, 'decimal', { min: 0, step: 1 });

/** The bounty for one streak length: 0 while the payouts list none for it. */
export function BountyField({ streak, label, hint, payouts, onPayoutChange }: Props) {
  return (
    <InputField
      id={`bounty-streak-${streak}`}
      label={label}
      hint={hint}
      value={bountyPayoutFor(streak, payouts)}
      rule={bountyRule}
      onChange={(perPlayer) => onPayoutChange(streak, perPlayer)}
    />
  );
}
