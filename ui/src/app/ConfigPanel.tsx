import type {
  BountyConfig,
  BountyPlayer,
  ProgressiveConfig,
  ProgressivePlayer,
  TraditionalConfig,
  TraditionalPlayer,
} from '../engine';
import type { PlayerFigures } from '../common/figures';
import type { Mode } from '../common/modes';
import type { BountyActions } from '../bounty/actions';
import { BountyConfigPanel } from '../bounty/BountyConfigPanel';
import type { BountyPanelValues } from '../bounty/derived';
import type { ProgressiveActions } from '../progressive/actions';
import { ProgressiveConfigPanel } from '../progressive/ProgressiveConfigPanel';
import type { TraditionalActions } from '../traditional/actions';
import { TraditionalConfigPanel } from '../traditional/TraditionalConfigPanel';

interface Props {
  mode: Mode;
  traditionalConfig: TraditionalConfig;
  traditionalPlayers: readonly TraditionalPlayer[];
  traditionalActions: TraditionalActions;
  progressiveConfig: ProgressiveConfig;
  progressivePlayers: readonly ProgressivePlayer[];
  progressiveActions: ProgressiveActions;
  bountyConfig: BountyConfig;
  bountyPlayers: readonly BountyPlayer[];
  bountyValues: BountyPanelValues;
  bountyActions: BountyActions;
  /** The shown mode's players' figures, in list order, for its tiles. */
  figures: readonly PlayerFigures[];
}

/**
 * The active mode's configuration panel. Only that panel exists, so a panel is
 * built afresh each time its mode is selected.
 */
export function ConfigPanel(props: Props) {
  switch (props.mode) {
    case 'traditional': {
      const actions = props.traditionalActions;
      return (
        <TraditionalConfigPanel
          config={props.traditionalConfig}
          players={props.traditionalPlayers}
          onNumPlayersChange={actions.onTraditionalNumPlayersChange}
          onPenaltyChange={actions.onTraditionalPenaltyChange}
          onPresetChange={actions.onTraditionalPresetChange}
          onToggleSquid={actions.onToggleSquid}
          onReset={actions.onTraditionalReset}
          figures={props.figures}
        />
      );
    }
    case 'progressive': {
      const actions = props.progressiveActions;
      return (
        <ProgressiveConfigPanel
          config={props.progressiveConfig}
          players={props.progressivePlayers}
          onNumPlayersChange={actions.onProgressiveNumPlayersChange}
          onTotalSquidsChange={actions.onProgressiveTotalSquidsChange}
          onSquidValueChange={actions.onProgressiveSquidValueChange}
          onMaxSquidsPerPlayerChange={actions.onMaxSquidsPerPlayerChange}
          onFirstHandSquidsChange={actions.onFirstHandSquidsChange}
          onPenaltyFormatChange={actions.onPenaltyFormatChange}
          onMultipliersChange={actions.onMultipliersChange}
          onPresetChange={actions.onProgressivePresetChange}
          onReset={actions.onProgressiveReset}
          onSquidCountChange={actions.onProgressiveSquidCountChange}
          figures={props.figures}
        />
      );
    }
    case 'bounty': {
      const actions = props.bountyActions;
      return (
        <BountyConfigPanel
          config={props.bountyConfig}
          players={props.bountyPlayers}
          values={props.bountyValues}
          onNumPlayersChange={actions.onBountyNumPlayersChange}
          onPayoutChange={actions.onBountyPayoutChange}
          onStreakChange={actions.onBountyStreakChange}
          onStreakWinProbChange={actions.onBountyStreakWinProbChange}
          onReset={actions.onBountyReset}
          onPresetChange={actions.onBountyPresetChange}
          figures={props.figures}
        />
      );
    }
  }
}
