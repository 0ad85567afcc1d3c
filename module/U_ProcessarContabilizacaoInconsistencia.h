/*
 * Declares the form that lists and prints accounting inconsistencies; its query, grid and report
 * are public, so the caller can open the query and test it for rows before showing the form.
 */
#pragma once

#include "framework/C_Form5.h"

#include <QString>

#include <memory>

class TDBGrid;
class TDataSetSource;
class TQRLabel;
class TQuery;
class TQuickRep;

// List of the inconsistencies that the accounting integration recorded in
// KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO, with their report ("&Imprime").
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    // Defined in the .cpp, where TDataSetSource is a complete type, as unique_ptr needs to delete
    // it.
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    TQuery* Q_Inconsistencia;
    TDBGrid* DBGrid1;
    QToolButton* B_Imprime;
    TQuickRep* Relatorio;
    TQRLabel* QRLabelEmpresa;  // "Empresa:" value
    TQRLabel* QRLabelPeriodo;  // "Período:" value

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick();
    void RelatorioBeforePrint(TQuickRep* Sender, bool& PrintReport);

private:
    void FormCreate();
    void CriaRelatorio();
    // Owns the adapter that Relatorio reads through a raw pointer.
    std::unique_ptr<TDataSetSource> fonte_;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
