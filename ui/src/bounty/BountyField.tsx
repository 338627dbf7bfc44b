import { InputField } from '../common/InputField';
import { numberRule } from '../format/fieldRules';
import { readAmount } from '../format/fields';

interface Props {
  streak: number;
  label: string;
  hint: string;
  /** The amount in force: 0 while the payouts list none for this streak. */
  value: number;
  onPayoutChange: (streak: number, perPlayer: number) => void;
}

const bountyRule = numberRule(readAmount, 'decimal', { min: 0, step: 1 });

/** The bounty for one streak length. */
export function BountyField({ streak, label, hint, value, onPayoutChange }: Props) {
  return (
    <InputField
      id={`bounty-streak-${streak}`}
      label={label}
      hint={hint}
      value={value}
      rule={bountyRule}
      onChange={(perPlayer) => onPayoutChange(streak, perPlayer)}
    />
  );
}
