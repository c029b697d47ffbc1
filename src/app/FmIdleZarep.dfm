object FmIdleZarep: TFmIdleZarep
  Left = 192
  Top = 107
  Caption = 'FmIdleZarep'
  ClientHeight = 286
  ClientWidth = 426
  Color = clBtnFace
  Visible = False
  OnCreate = FormCreate
  object tmrIdle: TTimer
    Interval = 60000
    OnTimer = tmrIdleTimer
  end
end
