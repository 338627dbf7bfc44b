import { InputField } from '../common/InputField';
import { memo } from '../common/memo';
import { bountyRule } from './fieldRules';

interface Props {
  streak: number;
  label: string;
  hint: string;
  /** The amount in force: 0 while the payouts list none for this streak. */
  value: number;
  onPayoutChange: (streak: number, perPlayer: number) => void;
}

/** The bounty for one streak length, drawn again only when its amount or its props change. */
export const BountyField = memo(function BountyField({
  streak,
  label,
  hint,
  value,
  onPayoutChange,
}: Props) {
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
});
