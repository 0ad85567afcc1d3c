/*
 * Shows a bank's cheque layout by printing a sample front to a recorder and drawing the recorded
 * job on a scaled sheet. Monta runs the cheque printing against that recorder and keeps two
 * things, the job and the cheque width. The page widget reads both back through the form each time
 * it paints, and B_ImprimeClick replays the same recorded texts on the printer. Monta therefore
 * has to run first: while the job has no pages, printing returns at once and painting stops at the
 * grey background.
 */
#include "payables/banks/U_Visualiza_Cheque_Banco.h"

#include "boleto/issuing/printing/LeiauteCheque.h"
#include "framework/FormLook.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprintGravacao.h"
#include "platform/print/TRDprintPintura.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/TExtenso.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace visualiza_cheque {

// Upper limit of the drawing scale, so a narrow sheet is not enlarged past it in a wide window.
constexpr double kDpiMaximo = 96;
constexpr int kMargem = 34;  // room for the rulers

// The page of a matrix-printer job on the screen: the paper, the places of the cheques across
// it, the rulers of lines and columns, and the texts where the printer puts them. The whole
// width of the sheet fits the window (at most at the screen's size).
class TPaginaCheque : public QWidget {
public:
    TPaginaCheque(TF_Visualiza_Cheque_Banco* form, QWidget* parent) : QWidget(parent), form_(form) { setMinimumSize(200, 120); }

    // The resolution at which the sheet's width fits the widget: columns over characters per inch
    // give the inches, and the pixels left of the ruler margin and a gap of 8 are divided by them.
    // With 80 columns at 10 per inch, a widget 642 wide gives 600 / 8 = 75; one 900 wide would
    // give 107.25 and is held at 96.
    double dpi() const
    {
        const TRDprintTrabalho& t = form_->Trabalho();
        const double polegadas = double(t.Colunas) / CaracteresPorPolegada(t.Fonte);
        return polegadas <= 0 ? kDpiMaximo : std::min(kDpiMaximo, (width() - kMargem - 8) / polegadas);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TRDprintTrabalho& t = form_->Trabalho();
        QPainter p(this);
        p.fillRect(rect(), QColor(0xe8, 0xe8, 0xe8));
        if (t.Paginas.isEmpty())
            return;
        // One resolution serves both directions, which keeps the sheet's proportions; only the
        // width is fitted to the window.
        const double resolucao = dpi();
        const double coluna = resolucao / CaracteresPorPolegada(t.Fonte);
        const double linha = resolucao / LinhasPorPolegada(t.LPP);
        const QRectF papel(kMargem, kMargem, t.Colunas * coluna, t.Linhas * linha);
        p.fillRect(papel, Qt::white);
        p.setPen(QColor(0xb0, 0xb0, 0xb0));
        p.drawRect(papel);
        QFont regua = font();
        regua.setPixelSize(9);
        p.setFont(regua);
        for (int c = 10; c <= t.Colunas; c += 10) {
            // Columns count from 1, so column c starts c - 1 widths from the paper's edge: the
            // mark for column 10 stands nine widths in.
            const double x = kMargem + (c - 1) * coluna;
            p.drawLine(QPointF(x, kMargem - 6), QPointF(x, kMargem));
            p.drawText(QRectF(x - 15, 2, 30, kMargem - 8), Qt::AlignHCenter | Qt::AlignBottom, QString::number(c));
        }
        for (int l = 1; l <= t.Linhas; ++l) {
            const double y = kMargem + (l - 1) * linha;
            if (l == 1 || l % 5 == 0)
                p.drawText(QRectF(0, y, kMargem - 4, linha), Qt::AlignRight | Qt::AlignVCenter, QString::number(l));
        }
        // Each cheque's place across the sheet.
        if (form_->LarguraCheque() > 0) {
            p.setPen(QPen(QColor(0x6a, 0x8a, 0x5a), 1, Qt::DashLine));
            // The cheque width is also the step, so the test for a positive width above is what
            // lets this loop end. With 160 columns and cheques of 80 it draws one divider, after
            // column 80; the sheet's own right edge gets none.
            for (int c = form_->LarguraCheque(); c < t.Colunas; c += form_->LarguraCheque()) {
                const double x = kMargem + c * coluna;
                p.drawLine(QPointF(x, papel.top()), QPointF(x, papel.bottom()));
            }
        }
        p.setPen(Qt::black);
        // Moves the origin past the rulers, so that the job's texts are placed from the paper's
        // corner. Only the page at index 0 is drawn, the same one B_ImprimeClick sends.
        p.translate(kMargem, kMargem);
        DesenhaPaginaRDprint(t, 0, p, resolucao, resolucao);
    }

private:
    TF_Visualiza_Cheque_Banco* form_;
};

}  // namespace visualiza_cheque

TF_Visualiza_Cheque_Banco::TF_Visualiza_Cheque_Banco(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Visualiza_Cheque_Banco"));
    setWindowTitle(QStringLiteral("Visualização do Cheque"));
    // A toolbar holds its widgets through actions, so the one that carries B_Sair is searched for
    // and handed to CriaBotao; it stays null when the toolbar has no such button.
    QAction* sair = nullptr;
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Sair)
            sair = a;
    B_Imprime = CriaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime o cheque de exemplo"), sair);
    auto* raiz = new QVBoxLayout(Panel_Client);
    L_Leiaute = new QLabel(Panel_Client);
    L_Leiaute->setObjectName(QStringLiteral("L_Leiaute"));
    raiz->addWidget(L_Leiaute);
    PaintBoxCheque = new visualiza_cheque::TPaginaCheque(this, Panel_Client);
    PaintBoxCheque->setObjectName(QStringLiteral("PaintBoxCheque"));
    raiz->addWidget(PaintBoxCheque, 1);
    RDprint1 = new TRDprint(this);
    saidaPadrao_ = std::make_unique<TRDprintImpressora>();
    // Null selects the default output. This has to come after RDprint1 and saidaPadrao_ are
    // created, because the call uses both.
    SetSaidaImpressora(nullptr);
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { B_ImprimeClick(); }));
    resize(900, 500);
}

TF_Visualiza_Cheque_Banco::~TF_Visualiza_Cheque_Banco() = default;

// RDprint1 keeps working with the pointer given here, so a caller's output has to stay alive for
// as long as it is set.
void TF_Visualiza_Cheque_Banco::SetSaidaImpressora(TRDprintSaida* saida)
{
    saida_ = saida ? saida : saidaPadrao_.get();
    RDprint1->SetSaida(saida_);
}

// Prints the sample once for each cheque place of the layout, on a local printer object whose
// output is the recorder. The form's job and width are assigned only after the printing has
// finished, so an exception on the way leaves the earlier preview in place.
void TF_Visualiza_Cheque_Banco::Monta(const TDataSet& banco)
{
    const int codigo = banco.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    const LeiauteCheque l = LeiauteChequeDaLinha(banco, codigo);
    const QVariant empresa = EmpresaAtual();
    FrenteCheque frente;
    frente.Valor = ValorExemplo;
    frente.Nominal = RazaoSocialEmpresa(empresa).toString();
    frente.Cidade = BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("CIDADE"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
                        .toString();
    frente.Data = DataServidor().date();
    // A null parameter converts to 0 and leaves this option off.
    frente.ValorAntesDoExtenso = BuscaValor(QStringLiteral("KORVU_FIN.PARAMETROS"), QStringLiteral("IMPRIMIR_VALOR_EXTENSO"),
                                            QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
                                     .toInt()
                                 != 0;
    TRDprint impressora;
    TRDprintGravacao gravacao;
    impressora.SetSaida(&gravacao);
    ConfiguraPaginaCheque(impressora, l);
    impressora.Abrir();
    TExtenso extenso;
    for (int k = 0; k < l.cheques; ++k)
        ImprimeFrenteCheque(impressora, l, k, frente, extenso);
    impressora.Fechar();
    // Qt's constLast needs a non-empty list: this relies on the job closed just above having been
    // recorded. The job is copied, because the recorder ends with this method.
    trabalho_ = gravacao.Trabalhos.constLast();
    largura_ = l.largura;
    L_Leiaute->setText(QStringLiteral("Banco %1: folha de %2 linhas e %3 colunas, %4 cheque(s) de %5 colunas%6. Cheque de exemplo de R$ %7.")
                           .arg(codigo)
                           .arg(l.linhas)
                           .arg(trabalho_.Colunas)
                           .arg(l.cheques)
                           .arg(l.largura)
                           .arg(l.oitavos ? QStringLiteral(", 8 linhas por polegada") : QString())
                           .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ValorExemplo, 'f', 2)));
    PaintBoxCheque->update();
}

void TF_Visualiza_Cheque_Banco::B_ImprimeClick()
{
    if (trabalho_.Paginas.isEmpty())
        return;
    // The recorded positions are lines and columns, so the printer needs the same font, page size
    // and lines per inch for them to fall in the same places as on the screen.
    RDprint1->FonteTamanhoPadrao = trabalho_.Fonte;
    RDprint1->TamanhoQteColunas = trabalho_.Colunas;
    RDprint1->TamanhoQteLinhas = trabalho_.Linhas;
    RDprint1->TamanhoQteLPP = trabalho_.LPP;
    RDprint1->Abrir();
    // When the setup is refused the opened job is abandoned, before any text has been given to it.
    if (!RDprint1->Setup()) {
        RDprint1->Abandona();
        return;
    }
    // Replays what was recorded without reading the bank row again: changes made to the layout
    // after Monta reach the paper only once Monta has run again.
    for (const TRDprintTexto& t : trabalho_.Paginas.constFirst().Textos)
        RDprint1->ImpF(t.Linha, t.Coluna, t.Texto, t.Estilos);
    RDprint1->Fechar();
}
