/*
 * Compiles the page-binding templates for the record types, by applying one macro of explicit
 * instantiations to each type that KEP_FOR_EACH_RECORD lists.
 */
#include "KEPPageBinding.h"

// Each signature must match its template's declaration, or the instantiation does not compile.
#define KEP_DEFINE_BINDING_INSTANCES(T)                                                            \
    template bool PageToEntity<T>(QWidget *, T *, QList<QWidget *> *);                             \
    template bool EntityToPage<T>(QWidget *, const T &);                                           \
    template QVariantHash columnValuesOf<T>(const T &);                                            \
    template bool bindSingleRecordPage<T>(QWidget *, QAbstractButton *);                           \
    template bool saveSingleRecordPage<T>(QWidget *, T *);
KEP_FOR_EACH_RECORD(KEP_DEFINE_BINDING_INSTANCES)
