object FmRemindPop: TFmRemindPop
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'FmRemindPop'
  ClientHeight = 117
  ClientWidth = 309
  Color = clBtnFace
  FormStyle = fsStayOnTop
  OnClick = pnl1Click
  OnClose = FormClose
  OnPaint = FormPaint
  object lblTxt: TLabel
    Left = 24
    Top = 27
    Width = 26
    Height = 13
    AutoSize = False
    Caption = 'lblTxt'
    Layout = tlCenter
    ShowAccelChar = False
    Transparent = True
    WordWrap = True
    OnClick = lblTxtClick
    OnMouseEnter = lblTxtMouseEnter
    OnMouseLeave = lblTxtMouseLeave
  end
  object lblTitle: TLabel
    Left = 8
    Top = 8
    Width = 30
    Height = 13
    Caption = 'lblTitle'
    ShowAccelChar = False
    Transparent = True
    OnClick = pnl1Click
  end
  object tmrShow: TTimer
    Enabled = False
    Interval = 100
    OnTimer = tmrShowTimer
  end
  object tmrHide: TTimer
    Enabled = False
    Interval = 100
    OnTimer = tmrHideTimer
  end
  object tmrExit: TTimer
    Enabled = False
    OnTimer = tmrExitTimer
  end
end
